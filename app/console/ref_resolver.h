#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/console/place.h"
#include "engine/core/engine.h"

namespace console {

// Reads the REF language:
//   Class, Class#k                 a component on an active object, in scene order
//   /Root/Child[:Class[#k]]        a scene object by path (inactive ones too), or its component
//   Class::field                   a class-wide field, in this engine
//   Time.timeScale, Time.time, Time.unscaledTime, Time.deltaTime, Time.frameCount
//   Scene.name, Scene.index, Scene.count
//   Result                         what the last `call` returned
// followed by .field (through handles, records and lists, and the engine's pseudo-fields),
// .N (a list element), .children.N, .gameObject, .transform and :Class (a component of the object
// named so far). Throws ScriptError naming what it could not find.
class Resolver {
 public:
  Resolver(engine::Engine& engine, const engine::Value& result)
      : engine_(engine), result_(result) {}

  Place Resolve(std::string_view ref) const;

  // Active components of that class (or a subclass) in scene order.
  std::vector<engine::Component*> FindAll(std::string_view className) const;
  // Every class name the console knows: registered and live ones.
  std::vector<std::string> ClassNames() const;
  // The type information of a class the console knows (a registered class, a base class of one,
  // or the class of a live component), or null.
  const engine::TypeInfo* FindType(std::string_view name) const;

 private:
  struct Segment {
    char separator;  // '.' or ':'
    std::string name;
  };
  Place Head(std::string_view ref, size_t& pos) const;
  Place PathHead(std::string_view ref, size_t& pos) const;
  Place ClassHead(std::string_view ref, size_t& pos) const;
  Place Builtin(std::string_view name, std::string_view member) const;
  Place AppMember(std::string_view member, const std::string& text) const;
  // Applies segments[i] (and, for children and params, the one after it); returns how many it used.
  size_t Step(Place& place, const std::vector<Segment>& segments, size_t i) const;
  size_t StepObject(Place& place, engine::Object& object, const std::vector<Segment>& segments,
                    size_t i) const;
  void StepField(Place& place, const std::string& name) const;
  void TakeComponent(Place& place, const std::string& componentText) const;
  bool KnowsClass(std::string_view name) const;

  engine::Engine& engine_;
  Place ClassField(const std::string& className, const std::string& field,
                   const std::string& text) const;
  std::vector<std::string> ClassFieldNames() const;

  const engine::Value& result_;
};

// Whether a component's class is `className` or derives from it.
bool IsA(const engine::Component& component, std::string_view className);
// Top-level field names of a component or record.
std::vector<std::string> FieldNames(engine::Component& component);

}  // namespace console
