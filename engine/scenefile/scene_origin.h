#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/scenefile/json_text.h"

namespace engine {

class GameObject;
class Scene;

// Where the objects and components of a scene read from a file were written, kept from its load
// for saving edits back and for reloading it when a file it read changes.
class SceneOrigin {
 public:
  // An entry of a file: a component's {"type": ...}, or the entry that set an object's name,
  // transform and the like last (for a prefab instance, the entry that places it).
  struct Entry {
    Ref<Object> owner;  // what the entry made, to tell it from a later object at the same address
    uint32_t file;      // in files()
    uint32_t stepsBegin, stepsEnd;
  };
  // A step of a location in a file: {"objects", "children", "components"}[kind] and a position.
  enum StepKind : uint32_t { kObjects, kChildren, kComponents };
  static uint32_t Step(StepKind kind, size_t index) {
    return kind << 30 | static_cast<uint32_t>(index);
  }

  std::string file;             // the scene file, below the asset folder
  std::set<std::string> files;  // every file the load read: the scene's, the prefabs it places,
                                // and the templates its fields refer to with what they read
  std::map<std::string, Ref<Object>, std::less<>> ids;  // the scene file's own ids

  // Notes the entry at `steps` of `entryFile` as where `made` was written.
  void Add(Object& made, const std::string& entryFile, const std::vector<uint32_t>& steps);
  // Null for objects made otherwise (added while running).
  const Entry* EntryOf(const Object& o) const;
  const std::vector<Entry>& entries() const { return entries_; }
  const std::string& FileOf(const Entry& e) const { return entryFiles_[e.file]; }
  JsonLocation LocationOf(const Entry& e) const;

 private:
  std::vector<std::string> entryFiles_;
  std::vector<uint32_t> steps_;
  std::vector<Entry> entries_;                               // in the order they were built
  mutable std::unordered_map<const Object*, size_t> index_;  // made on the first look-up
};

// An object of a scene by its path from a root ("/Root/Child"), or by the path after the scene's
// name ("/GamePlay/Root/Child" in the scene "GamePlay"); null when neither names one.
GameObject* FindInScene(const Scene& scene, std::string_view path);

}  // namespace engine
