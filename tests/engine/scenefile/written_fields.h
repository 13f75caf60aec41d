/*
 * Reads and writes whole files as raw bytes, and lists an edit for each value that a scene's own
 * file spells out. The list is built by walking from each entry's recorded location to its JSON
 * and turning the keys found there into FieldEdit names.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/type.h"
#include "engine/scenefile/json_text.h"
#include "engine/scenefile/scene_files.h"
#include "engine/scenefile/scene_save.h"

namespace scenefiletest {

// Binary mode keeps line ends as they are, which byte comparisons need. A file that cannot be
// opened gives an empty string, not an error.
inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// An edit of every field and every place that the scene's own file writes, on objects its path
// names alone.
inline std::vector<engine::FieldEdit> EveryWrittenField(engine::SceneFiles& files,
                                                        const engine::Scene& scene) {
  // The scene must have been read from a file, as the origin is used without a null check.
  const engine::SceneOrigin& origin = *files.OriginOf(scene);
  const engine::Json document =
      engine::ParseJsonText(origin.file, ReadText(files.root() / origin.file));
  std::vector<engine::FieldEdit> edits;
  for (const engine::SceneOrigin::Entry& entry : origin.entries()) {
    // Skips entries that come from another file, such as a prefab, and those whose object is gone.
    if (origin.FileOf(entry) != origin.file || !entry.owner) continue;
    // The last entry of an object is the one saving writes to.
    if (origin.EntryOf(*entry.owner) != &entry) continue;
    const engine::Json* at = &document;
    // Steps are array indexes or keys: "objects", "0", "components", "1" would lead to the first
    // object's second component.
    for (const std::string& step : origin.LocationOf(entry))
      at = at->is_array() ? &(*at)[std::stoul(step)] : &(*at)[step];
    auto* component = dynamic_cast<engine::Component*>(entry.owner.get());
    auto* go =
        component ? &component->gameObject() : dynamic_cast<engine::GameObject*>(entry.owner.get());
    // With two objects on one path, the lookup can return only one of them; the other is left out.
    if (scene.FindByPath(go->path()) != go) continue;
    for (const auto& [key, value] : at->items()) {
      if (component && key != "type" && key != "id")
        edits.push_back({go->path(), component->GetType().name(), key});
      if (!component && (key == "position" || key == "rotation" || key == "scale"))
        edits.push_back({go->path(), "Transform", key});
      if (!component && (key == "active" || key == "tag" || key == "layer"))
        edits.push_back({go->path(), "GameObject", key});
    }
  }
  return edits;
}

}  // namespace scenefiletest
