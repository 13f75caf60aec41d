// The build list: which scenes the game has, in index order, and the file of each.
//   {"scenes": ["Splash", {"name": "Menu", "file": "scenes/MainMenu.json"}]}

#include <utility>
#include <vector>

#include "engine/nav/nav_mesh.h"
#include "engine/scenefile/scene_builder.h"
#include "engine/scenefile/scene_files.h"

namespace engine {

// Checks a list of scenes in full, then registers each one with the engine together with a
// callback that loads its file. Entries are reduced to name and file pairs first, whether written
// as a plain string or as an object. No scene is read here beyond a test that its file exists; the
// reading happens when the callback runs.
void SceneFiles::LoadBuildList(const std::filesystem::path& file) {
  FileSource files(root_);
  const std::string name = FileSource::Normal(file.generic_string());
  const Json* j = files.Get(name);
  if (!j) throw SceneFileError(name + ": cannot read the file");
  const ReadSite top{name, "top level"};
  if (!j->is_object()) FailAt(top, "", "expects {\"scenes\": [...]}, got " + Shown(*j));
  for (const auto& [key, value] : j->items())
    if (key != "scenes") FailAt(top, key, "unknown key");
  if (!j->contains("scenes")) FailAt(top, "scenes", "is missing");
  const Json& list = (*j)["scenes"];
  if (!list.is_array()) FailAt(top, "scenes", "expects a list, got " + Shown(list));

  // Every entry is checked before any is added, so a bad list adds nothing.
  std::vector<std::pair<std::string, std::string>> scenes;  // name, file
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& entry = list[i];
    const std::string slot = "scenes[" + std::to_string(i) + "]";
    // The field blamed for a missing file starts as the whole entry, and narrows to its .file key
    // only when the entry has one.
    std::string scene, sceneFile, fileField = slot;
    if (entry.is_string()) {
      scene = entry.get<std::string>();
    } else if (entry.is_object()) {
      for (const auto& [key, value] : entry.items())
        if (key != "name" && key != "file") FailAt(top, slot + "." + key, "unknown key");
      if (!entry.contains("name") || !entry["name"].is_string())
        FailAt(top, slot + ".name", "expects the scene's name");
      scene = entry["name"].get<std::string>();
      if (entry.contains("file")) {
        fileField = slot + ".file";
        if (!entry["file"].is_string())
          FailAt(top, fileField, "expects a string, got " + Shown(entry["file"]));
        sceneFile = entry["file"].get<std::string>();
      }
    } else {
      FailAt(top, slot,
             "expects a scene name or {\"name\": ..., \"file\": ...}, got " + Shown(entry));
    }
    if (scene.empty()) FailAt(top, slot, "a scene needs a name");
    const ReadSite site{name, "scene '" + scene + "'"};
    // A negative index means the engine does not have the scene yet. The loop below also compares
    // with earlier entries of this list, which are not registered until the end.
    bool listed = engine_.scenes().BuildIndexOf(scene) >= 0;
    for (const auto& [other, f] : scenes)
      listed = listed || other == scene;
    if (listed) FailAt(site, slot, "is already in the build list");
    // "Splash" alone becomes scenes/Splash.json. An object with no file, or with an empty one,
    // gets the same default.
    if (sceneFile.empty()) sceneFile = "scenes/" + scene + ".json";
    sceneFile = FileSource::Normal(sceneFile);
    // With an error code the file test returns false instead of throwing, so a path that cannot be
    // examined ends in the same error as a missing one.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(root_ / sceneFile, ec))
      FailAt(site, fileField, "cannot read scene file '" + sceneFile + "'");
    scenes.emplace_back(scene, sceneFile);
  }
  // Added in list order, which sets the order of the build indices. The callback copies the file
  // path because the scenes vector is gone when it runs, but holds the engine by reference, so the
  // engine must outlive it.
  for (const auto& entry : scenes)
    engine_.scenes().AddToBuild(
        entry.first, [&engine = engine_, sceneFile = entry.second](Scene& s) {
          // The service is looked up on each run, so the callback does not hold on to this object.
          SceneFiles& service = engine.Service<SceneFiles>();
          service.LoadScene(sceneFile, s);
          // The scene's navigation mesh, baked ahead beside it.
          if (NavMesh* nav = engine.FindService<NavMesh>())
            nav->UseBakedFile(service.root() / NavMesh::BakedFileFor(sceneFile));
        });
}

}  // namespace engine
