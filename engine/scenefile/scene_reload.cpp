#include "engine/scenefile/scene_reload.h"

#include <set>
#include <system_error>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/scenefile/scene_files.h"

namespace engine {

void SceneReload::KeepPlaceOf(std::string path) {
  keep_.push_back(std::move(path));
}

void SceneReload::Poll() {
  const double now = engine_.time().unscaledTimeAsDouble();
  if (now - lastPoll_ < kPollInterval) return;
  lastPoll_ = now;
  CheckNow();
}

FileStamp SceneReload::StampOf(const std::string& file) const {
  const SceneFiles* files = engine_.FindService<SceneFiles>();
  return files ? FileStamp::Of(files->root() / file) : FileStamp{};
}

bool SceneReload::CheckNow() {
  SceneManager& scenes = engine_.scenes();
  SceneFiles* files = engine_.FindService<SceneFiles>();
  if (!files || scenes.loadPending()) return false;
  Scene& scene = scenes.GetActiveScene();
  const SceneOrigin* origin = files->OriginOf(scene);
  if (!origin) return false;
  // A scene loaded before this service was installed is compared with how its files were then.
  auto stamped = stamps_.try_emplace(&scene, origin->stamps).first;

  std::set<std::string> changed;
  for (auto& [file, stamp] : stamped->second) {
    const FileStamp now = StampOf(file);
    if (now == stamp) continue;
    changed.insert(file);
    stamp = now;  // a file that does not load is reported once, until it changes again
  }
  if (changed.empty()) return false;

  const std::set<std::string> stale = files->TemplatesReading(changed);
  try {
    if (scene.buildIndex() < 0)
      throw SceneFileError(origin->file +
                           ": the scene is not in the build list, so it cannot be "
                           "loaded again");
    files->Validate(origin->file, stale);
  } catch (const SceneFileError& ex) {
    lastError_ = ex.what();
    engine_.log().Warning("Scene '" + scene.name() + "' not reloaded: " + lastError_);
    return false;
  }
  lastError_.clear();
  files->ForgetTemplates(stale);
  pendingFile_ = origin->file;
  pendingPlaces_.clear();
  for (const std::string& path : keep_)
    if (GameObject* o = FindInScene(scene, path))
      pendingPlaces_.push_back({path, o->transform().position(), o->transform().rotation()});
  scenes.LoadScene(scene.buildIndex());
  return true;
}

void SceneReload::Saved(const Scene& scene, const std::string& file) {
  auto stamped = stamps_.find(&scene);
  if (stamped == stamps_.end()) return;
  if (auto it = stamped->second.find(file); it != stamped->second.end()) it->second = StampOf(file);
}

void SceneReload::SceneBuilt(Scene& scene, const SceneOrigin& origin) {
  stamps_[&scene] = origin.stamps;
  if (origin.file != pendingFile_) return;
  for (const Place& place : pendingPlaces_)
    if (GameObject* o = FindInScene(scene, place.path))
      o->transform().SetPositionAndRotation(place.position, place.rotation);
  placeAgain_ = std::move(pendingPlaces_);
  placeAgainIn_ = &scene;
  pendingFile_.clear();
  pendingPlaces_.clear();
}

void SceneReload::LateUpdate(double) {
  if (placeAgain_.empty()) return;
  Scene& scene = engine_.scenes().GetActiveScene();
  if (&scene == placeAgainIn_)
    for (const Place& place : placeAgain_)
      if (GameObject* o = FindInScene(scene, place.path))
        o->transform().SetPositionAndRotation(place.position, place.rotation);
  placeAgain_.clear();
  placeAgainIn_ = nullptr;
}

}  // namespace engine
