#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scenefile/scene_origin.h"

namespace engine {

// Reloads the active scene when a file it was read from changes on disk: its scene file, the
// prefabs it places and the templates its fields refer to. The changed scene is read into a
// scratch scene first; a file that does not load leaves the running scene as it is, and the
// error is kept in lastError(). Otherwise the scene manager loads the scene again, with the
// changed templates read afresh.
//
//   auto& reload = engine::SceneReload::Install(engine);
//   reload.KeepPlaceOf("/Level/Player");
//   ... each frame: reload.Poll();
class SceneReload final : public EngineSystem {
 public:
  explicit SceneReload(Engine& engine) : engine_(engine) {}
  static SceneReload& Install(Engine& engine) { return engine.Service<SceneReload>(); }

  // The object at this path (from a root, or after the scene's name: "/GamePlay/Player") keeps
  // its world position and rotation across a reload, where the new scene has an object there.
  void KeepPlaceOf(std::string path);
  // Looks at the files at most once per pollInterval of real time.
  void Poll();
  static constexpr double kPollInterval = 0.5;
  // Looks at the files now; true when a reload was asked for (it happens at the end of the frame).
  bool CheckNow();
  // Why the last changed file was not loaded; empty once a change has loaded.
  const std::string& lastError() const { return lastError_; }

  // The file of a scene has been saved from the running scene: not a change to reload for.
  void Saved(const Scene& scene, const std::string& file);

  // SceneFiles side: a scene has been built from its files and is not active yet.
  void SceneBuilt(Scene& scene, const SceneOrigin& origin);
  void SceneUnloading(Scene& scene) override { stamps_.erase(&scene); }

 private:
  struct Stamp {
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    bool exists = false;
    bool operator==(const Stamp&) const = default;
  };
  struct Place {
    std::string path;
    Vector3 position;
    Quaternion rotation;
  };
  Stamp StampOf(const std::string& file) const;

  Engine& engine_;
  std::vector<std::string> keep_;
  std::map<const Scene*, std::map<std::string, Stamp>> stamps_;  // of each file, as loaded
  std::string pendingFile_;  // the scene file being reloaded, and the places to put back
  std::vector<Place> pendingPlaces_;
  std::string lastError_;
  double lastPoll_ = -std::numeric_limits<double>::infinity();
};

}  // namespace engine
