#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/fields.h"
#include "engine/scenefile/scene_file_error.h"

namespace engine {

class GameObject;
class TypeRegistry;

// Keys keep their order, so the first mistake in a file is the one reported.
using Json = nlohmann::ordered_json;

// What is being read, for messages: the file and the thing in it ("object '/Player'").
struct ReadSite {
  std::string file;
  std::string subject;
};

[[noreturn]] void FailAt(const ReadSite& site, std::string_view field, std::string_view problem);

// Every number of a position, size or scale (any [x, y, z]) lies within this far either way: a
// level spans a few kilometres, and a value past this is a mistake.
inline constexpr float kMaxSceneCoordinate = 100000;

// A JSON value as it is shown in messages, shortened.
std::string Shown(const Json& value);

// Finds what references written in field values name.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  // An object or component by its id in the file being read; null when there is none.
  virtual Object* FindId(std::string_view id) = 0;
  // A scene object by its path ("/Root/Child") among the objects of the file; null when none.
  virtual GameObject* FindPath(std::string_view path) = 0;
  virtual Object* FindAsset(std::string_view typeName, std::string_view name) = 0;
  // The template read from a prefab file; throws SceneFileError (naming site and field when the
  // prefab cannot be read).
  virtual GameObject& Template(std::string_view file, const ReadSite& site,
                               std::string_view field) = 0;
  virtual const TypeRegistry& types() const = 0;
};

// Reads one JSON value into a field of any kind; `fieldPath` names it in messages.
void ReadField(const Json& value, const FieldRef& field, const std::string& fieldPath,
               ReferenceResolver& refs, const ReadSite& site);

// Fills each field a component, record or asset lists from the key of the same name in a JSON
// object. Keys that no field takes are refused by Finish, except the reserved ones.
class JsonFieldReader final : public FieldVisitor {
 public:
  JsonFieldReader(const Json& object, ReferenceResolver& refs, const ReadSite& site,
                  std::string fieldPrefix, std::vector<std::string> reservedKeys = {});

  void Visit(std::string_view name, FieldRef field) override;
  void Finish() const;

 private:
  const Json& object_;
  ReferenceResolver& refs_;
  const ReadSite& site_;
  std::string prefix_;
  std::vector<std::string> reserved_;
  std::set<std::string, std::less<>> used_;
};

}  // namespace engine
