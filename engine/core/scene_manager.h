#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

class Engine;

// The progress of an asynchronous scene load; awaitable from a routine through Wait().
class AsyncOperation {
 public:
  float progress() const { return state_->progress; }
  bool isDone() const { return state_->done; }
  // While false, the load stops at 0.9 and the old scene stays.
  bool allowSceneActivation() const { return state_->allowActivation; }
  void SetAllowSceneActivation(bool allow) { state_->allowActivation = allow; }
  // False when the scene was not in the build list; such an operation counts as done at once, so
  // nothing waits on it forever.
  bool valid() const { return !state_->failed; }
  // For routines: co_await op.Wait();
  WaitUntil Wait() const {
    auto state = state_;
    return WaitUntil{[state] { return state->done; }};
  }

 private:
  friend class SceneManager;
  struct State {
    float progress = 0;
    bool done = false;
    bool allowActivation = true;
    bool failed = false;
  };
  static AsyncOperation Failed() {
    AsyncOperation op;
    op.state_->failed = op.state_->done = true;
    return op;
  }
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The build list and the loaded scenes: the active scene, and the scene of objects that
// survive loads.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Appends a scene to the build list; its index is its position there.
  int AddToBuild(std::string name, Builder builder);
  int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
  // -1 when not in the build list.
  int BuildIndexOf(std::string_view name) const;
  const std::string& NameOf(int buildIndex) const;

  // Replaces the active scene at the end of the frame. Unknown names and indices are logged
  // and ignored.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  AsyncOperation LoadSceneAsync(std::string_view name);
  AsyncOperation LoadSceneAsync(int buildIndex);

  Scene& GetActiveScene() const { return *active_; }
  Scene& dontDestroyOnLoad() const { return *persistent_; }
  // Live scenes in look-up order: the active scene, then the persistent one.
  std::vector<Scene*> loadedScenes() const { return {active_.get(), persistent_.get()}; }
  // Where templates that live outside every scene are kept (not live).
  Scene& templates() const { return *templates_; }

  // Engine side, at the end of a frame: performs a requested load.
  void ProcessPendingLoad();
  bool loadPending() const { return pending_.has_value(); }
  // Engine side: unloads every scene (at shutdown).
  void UnloadAll();

  // Loads that failed so far (a scene not in the build list, or one whose builder threw), and the
  // log line of the last one.
  int failedLoads() const { return failedLoads_; }
  const std::string& lastLoadFailure() const { return lastLoadFailure_; }

 private:
  struct Pending {
    int buildIndex;
    std::shared_ptr<AsyncOperation::State> async;  // null for a load in one go
    bool started = false;
  };
  void Request(int buildIndex, std::shared_ptr<AsyncOperation::State> async);
  void Unload(std::unique_ptr<Scene>& scene);
  void Failed(std::string line);  // logged as an error and counted

  Engine& engine_;
  std::vector<std::pair<std::string, Builder>> build_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> templates_;
  std::optional<Pending> pending_;
  int failedLoads_ = 0;
  std::string lastLoadFailure_;
};

}  // namespace engine
