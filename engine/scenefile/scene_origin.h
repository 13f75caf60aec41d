#pragma once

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

// Where the objects and components of a scene read from a file were written, kept from its load
// for saving edits back and for reloading it when a file it read changes.
struct SceneOrigin {
  // An entry of a file: a component's {"type": ...}, or the entry that set an object's name,
  // transform and the like last (for a prefab instance, the entry that places it).
  struct Entry {
    Ref<Object> owner;  // what the entry made, to tell it from a later object at the same address
    std::string file;
    JsonLocation location;
  };

  std::string file;             // the scene file, below the asset folder
  std::set<std::string> files;  // every file the load read: the scene's, the prefabs it places,
                                // and the templates its fields refer to with what they read
  std::map<std::string, Ref<Object>, std::less<>> ids;  // the scene file's own ids
  std::unordered_map<const Object*, Entry> entries;

  const Entry* EntryOf(const Object& o) const {
    auto it = entries.find(&o);
    return it != entries.end() && it->second.owner.get() == &o ? &it->second : nullptr;
  }
};

}  // namespace engine

namespace engine {

class Scene;

// An object of a scene by its path from a root ("/Root/Child"), or by the path after the scene's
// name ("/GamePlay/Root/Child" in the scene "GamePlay"); null when neither names one.
GameObject* FindInScene(const Scene& scene, std::string_view path);

}  // namespace engine
