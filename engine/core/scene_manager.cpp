/*
 * Holds the build list, three scene slots and at most one requested load. The load calls only
 * check the scene and record a request; ProcessPendingLoad carries it out later, so the caller's
 * scene is not freed beneath it. The switch saves the preferences, unloads the active scene,
 * builds the next one while it is not live, and then hands it to the engine to go live. Refused
 * requests and throwing builders both end in Failed, which counts and logs them.
 */
#include "engine/core/scene_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/settings/settings_store.h"

namespace engine {

// Index -1 marks scenes that are not from the build list. The active slot starts with an empty
// scene, so GetActiveScene has something to return before the first load.
SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>(engine, "", -1, true)),
      persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1, true)),
      templates_(std::make_unique<Scene>(engine, "Templates", -1, false)) {}

SceneManager::~SceneManager() = default;

int SceneManager::AddToBuild(std::string name, Builder builder) {
  build_.emplace_back(std::move(name), std::move(builder));
  return static_cast<int>(build_.size()) - 1;
}

// When a name was added twice, the first entry wins.
int SceneManager::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < build_.size(); ++i)
    if (build_[i].first == name) return static_cast<int>(i);
  return -1;
}

const std::string& SceneManager::NameOf(int buildIndex) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNone;
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return kNone;
  return build_[static_cast<size_t>(buildIndex)].first;
}

void SceneManager::LoadScene(std::string_view name) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Failed("Scene '" + std::string(name) +
           "' couldn't be loaded because it is not in the build list");
    return;
  }
  Request(index, nullptr);
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Failed("Scene with build index " + std::to_string(buildIndex) +
           " couldn't be loaded because it is not in the build list");
    return;
  }
  Request(buildIndex, nullptr);
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Failed("Scene '" + std::string(name) +
           "' couldn't be loaded because it is not in the build list");
    return AsyncOperation::Failed();
  }
  AsyncOperation op;
  // The request shares its state with the caller's operation, so progress written during the load
  // shows there.
  Request(index, op.state_);
  return op;
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Failed("Scene with build index " + std::to_string(buildIndex) +
           " couldn't be loaded because it is not in the build list");
    return AsyncOperation::Failed();
  }
  AsyncOperation op;
  Request(buildIndex, op.state_);
  return op;
}

void SceneManager::Request(int buildIndex, std::shared_ptr<AsyncOperation::State> async) {
  // One slot only: a later request replaces an earlier one that has not been carried out.
  pending_ = Pending{buildIndex, std::move(async)};
}

void SceneManager::ProcessPendingLoad() {
  if (!pending_) return;
  if (pending_->async) {
    // An asynchronous load reads the scene in one frame and switches in a later one.
    AsyncOperation::State& op = *pending_->async;
    // The first call only marks the load as started and sets progress to 0.9. The switch comes in
    // a later call, and while activation is held back the request stays pending and is looked at
    // again each time.
    if (!pending_->started) {
      pending_->started = true;
      op.progress = 0.9f;
      return;
    }
    if (!op.allowActivation) return;
  }
  // Taken out of the slot before anything else runs, so a load requested during the unloading or
  // by the builder is kept for a later call instead of being wiped.
  Pending request = std::move(*pending_);
  pending_.reset();

  engine_.prefs().Save();
  Unload(active_);
  const auto& [name, builder] = build_[static_cast<size_t>(request.buildIndex)];
  active_ = std::make_unique<Scene>(engine_, name, request.buildIndex, false);
  try {
    builder(*active_);
  } catch (const std::exception& ex) {
    // A builder that throws does not stop the switch: the scene goes live with what was built so
    // far, and an asynchronous operation still becomes done.
    Failed("Scene '" + name + "' failed to load: " + ex.what());
  }
  engine_.SceneWentLive(*active_);
  if (request.async) {
    request.async->progress = 1.0f;
    request.async->done = true;
  }
}

void SceneManager::Failed(std::string line) {
  ++failedLoads_;
  // Copied before the line is moved into the log.
  lastLoadFailure_ = line;
  engine_.log().Error(std::move(line));
}

void SceneManager::Unload(std::unique_ptr<Scene>& scene) {
  if (!scene) return;
  // The engine is told while the scene and its objects still exist.
  engine_.SceneUnloading(*scene);
  scene.reset();
}

void SceneManager::UnloadAll() {
  // Drops a waiting request, so it cannot load a scene after the shutdown.
  pending_.reset();
  // Each slot gets an empty scene before the old one goes, so nothing ever sees an empty slot.
  auto replace = [this](std::unique_ptr<Scene>& slot, const char* name, bool live) {
    std::unique_ptr<Scene> old =
        std::exchange(slot, std::make_unique<Scene>(engine_, name, -1, live));
    Unload(old);
  };
  replace(templates_, "Templates", false);
  replace(persistent_, "DontDestroyOnLoad", true);
  replace(active_, "", true);
}

}  // namespace engine
