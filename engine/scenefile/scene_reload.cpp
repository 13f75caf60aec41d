/*
 * Compares the time and size of the files behind the active scene with the stamps taken when it
 * was built, and asks for the scene again when one differs. SceneBuilt fills stamps_, CheckNow
 * compares and renews them, and Saved renews one after a save. Places to keep pass through
 * pendingPlaces_: CheckNow takes them from the old scene and SceneBuilt puts them into the new
 * one.
 */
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
  // lastPoll_ starts at minus infinity, so the first call gets past this test.
  if (now - lastPoll_ < kPollInterval) return;
  lastPoll_ = now;
  CheckNow();
}

SceneReload::Stamp SceneReload::StampOf(const std::string& file) const {
  Stamp stamp;
  const SceneFiles* files = engine_.FindService<SceneFiles>();
  if (!files) return stamp;
  const std::filesystem::path full = files->root() / file;
  std::error_code ec;
  stamp.time = std::filesystem::last_write_time(full, ec);
  // A file that cannot be examined gets the default stamp, so both its disappearance and its
  // return count as changes.
  if (ec) return Stamp{};
  stamp.size = std::filesystem::file_size(full, ec);
  if (ec) return Stamp{};
  stamp.exists = true;
  return stamp;
}

bool SceneReload::CheckNow() {
  SceneManager& scenes = engine_.scenes();
  SceneFiles* files = engine_.FindService<SceneFiles>();
  if (!files || scenes.loadPending()) return false;
  Scene& scene = scenes.GetActiveScene();
  const SceneOrigin* origin = files->OriginOf(scene);
  auto stamped = stamps_.find(&scene);
  if (!origin || stamped == stamps_.end()) return false;

  std::set<std::string> changed;
  for (auto& [file, stamp] : stamped->second) {
    const Stamp now = StampOf(file);
    if (now == stamp) continue;
    changed.insert(file);
    stamp = now;  // a file that does not load is reported once, until it changes again
  }
  if (changed.empty()) return false;

  // Validate reads these templates afresh while the kept ones stay; they are dropped only after it
  // succeeds, so a mistake leaves them usable.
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
  std::map<std::string, Stamp>& stamps = stamps_[&scene];
  stamps.clear();
  for (const std::string& file : origin.files)
    stamps[file] = StampOf(file);
  // A scene built from another file leaves the pending places waiting for theirs.
  if (origin.file != pendingFile_) return;
  for (const Place& place : pendingPlaces_)
    if (GameObject* o = FindInScene(scene, place.path))
      o->transform().SetPositionAndRotation(place.position, place.rotation);
  pendingFile_.clear();
  pendingPlaces_.clear();
}

}  // namespace engine
