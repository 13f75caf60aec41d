#pragma once

#include <functional>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/value.h"

namespace console {

// A value the engine holds outside every field list: an object's name, a widget's fill, the clock.
struct Pseudo {
  std::function<engine::Value()> get;
  // Empty when read-only. Throws ScriptError for a value it cannot take.
  std::function<void(const engine::Value&)> set;
};

// What a REF names, resolved for one command: a scene object, component or asset; a field slot
// of a live component, record or class-wide slot; or an engine-held value.
struct Place {
  enum class Kind { Object, Field, Pseudo };
  Kind kind = Kind::Pseudo;
  engine::Ref<engine::Object> object;
  engine::FieldRef field;
  Pseudo pseudo;
  std::string text;  // the REF as the script wrote it

  static Place OfObject(engine::Object* object, std::string text) {
    Place p;
    p.kind = Kind::Object;
    p.object = engine::Ref<engine::Object>(object);
    p.text = std::move(text);
    return p;
  }
  static Place OfField(engine::FieldRef field, std::string text) {
    Place p;
    p.kind = Kind::Field;
    p.field = field;
    p.text = std::move(text);
    return p;
  }
  static Place OfPseudo(Pseudo pseudo, std::string text) {
    Place p;
    p.kind = Kind::Pseudo;
    p.pseudo = std::move(pseudo);
    p.text = std::move(text);
    return p;
  }
};

// The object a place stands for: the object itself, the target of a handle field, or an object
// value. Null when it names none or the handle is empty.
engine::Object* ObjectOf(const Place& place);

// Whether a place names an object at all (a handle field does, also when it is empty).
bool NamesObject(const Place& place);

}  // namespace console
