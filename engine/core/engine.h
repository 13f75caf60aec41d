#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/class_wide.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/invoke_scheduler.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine_runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/type.h"

namespace engine {

class SettingsStore;

// A part of the engine that runs beside the scene behaviours (physics, navigation, tweens,
// input). Each hook runs at its place in the frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void EarlyUpdate() {}
  virtual void FixedStep(double /*dt*/) {}
  virtual void Update(double /*dt*/) {}
  virtual void LateUpdate(double /*dt*/) {}
  // The scene is about to be freed.
  virtual void SceneUnloading(Scene&) {}
};

struct EngineOptions {
  // Where the settings store lives; empty keeps it in memory only.
  std::filesystem::path dataDirectory;
  uint32_t randomSeed = 5489u;
  // Frame time of the fixed-step loop used headless and in tests.
  double frameTime = 1.0 / 60.0;
  bool echoLog = false;
};

// The runtime: clock, scenes and their objects, the frame loop and the services behaviours
// reach through their components.
//
// One frame, in order: input (EarlyUpdate), delayed calls, Start of new behaviours, Update,
// routines, fixed steps (FixedUpdate, then physics with its contact and trigger calls),
// navigation and tweens (system Update), LateUpdate, destroys that are due, then a requested
// scene change.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  Engine(const Engine&) = delete;
  ~Engine();

  Log& log() { return log_; }
  Clock& time() { return clock_; }
  Random& random() { return random_; }
  LayerTable& layers() { return layers_; }
  TypeRegistry& types() { return types_; }
  SettingsStore& prefs() { return *prefs_; }
  SceneManager& scenes() { return *scenes_; }
  RoutineRunner& routines() { return routines_; }
  InvokeScheduler& invokes() { return invokes_; }
  AssetStore& assets() { return assets_; }
  // The values of the class-wide fields (SB_CLASS_FIELD) in this engine.
  ClassWideTable& classWide() { return classWide_; }
  const EngineOptions& options() const { return options_; }

  // The frame loop.
  void Frame(double realDelta);
  void Frame() { Frame(options_.frameTime); }
  void StepFrames(int count);
  // Steps fixed-time frames until that much scaled time has passed (real time at time scale 0),
  // or until four times the frames that would take at time scale 1. Seconds that are negative or
  // not finite are refused with std::invalid_argument.
  void AdvanceSeconds(double seconds);

  // Objects.
  GameObject& CreateObject(std::string name);
  // Deep copy of a tree, with components and field values; handles that pointed inside the
  // original tree point inside the copy. The copy goes to the active scene, as a root.
  GameObject& Instantiate(const GameObject& original);
  GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation);
  GameObject& Instantiate(const GameObject& original, Transform& parent);
  // Destroys an object (with its children) or a component at the end of the frame, or after a
  // delay in scaled time.
  void Destroy(Object& object, float delay = 0);
  void DontDestroyOnLoad(GameObject& object);

  // Look-ups across the loaded scenes, in scene order, among active objects.
  template <class T>
  T* FindObjectOfType() {
    T* found = nullptr;
    ForEachActive([&](GameObject& o) {
      if (!found) found = o.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    ForEachActive([&](GameObject& o) {
      for (T* c : o.GetComponents<T>())
        found.push_back(c);
      return true;
    });
    return found;
  }
  GameObject* FindWithTag(std::string_view tag);
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // An active object by name, or by path ("/Root/Child") from a scene root.
  GameObject* Find(std::string_view nameOrPath);
  // Visits active objects in scene order until the visitor returns false.
  void ForEachActive(const std::function<bool(GameObject&)>& visit);

  // Services: the systems beside the behaviours (physics, navigation, tweens, audio, input...),
  // one of each type. Service<T>() is the way to reach one; it makes the service the first time
  // it is asked for, from the engine when T takes it, else default-built. A service that needs
  // more to be made is installed with AddSystem first and Service<T>() throws until then.
  template <class T>
  T& Service();
  // The service of type T (or derived from it) when there is one, else null; makes none.
  template <class T>
  T* FindService();
  void AddSystem(std::unique_ptr<EngineSystem> system);

  // Goes up with every change to a transform that a system follows (Transform::AddFollower): a
  // system that mirrors world poses tells in one look that none of its transforms moved.
  uint64_t followedTransformChanges() const { return followedTransformChanges_; }
  void CountFollowedTransformChange() { ++followedTransformChanges_; }

  // Lifecycle, for the scene graph.
  void ObjectActivationChanged(GameObject& object);
  void ComponentEnabledChanged(Component& component);
  void ComponentAttached(Component& component);
  void SceneWentLive(Scene& scene);
  void SceneUnloading(Scene& scene);

 private:
  void RunStarts();
  enum Phase { kUpdate, kFixedUpdate, kLateUpdate, kPhaseCount };
  void RunUpdates(Phase phase);
  void ProcessDestroys();
  void DestroyNow(Object& object);
  void DestroyTree(GameObject& root);
  // The last calls of a component that is going away: disabled, routines and delayed calls
  // ended, out of the frame lists, destroyed (once).
  void Retire(Component& c);
  void Register(Component& c);
  void Unregister(Component& c);
  void EnableCalls(Component& c);
  void DisableCalls(Component& c);
  void ApplyActivation(GameObject& root);
  GameObject& CopyInactive(const GameObject& original, Scene& scene, Transform* parent);

  EngineOptions options_;
  Log log_;
  // Gone last: the systems' threads may read class-wide values until they have stopped.
  ClassWideTable classWide_;
  Clock clock_;
  Random random_;
  LayerTable layers_;
  TypeRegistry types_;
  AssetStore assets_;
  std::unique_ptr<SettingsStore> prefs_;
  RoutineRunner routines_;
  InvokeScheduler invokes_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  EngineSystem* FindSystem(const std::type_info& type, bool (*matches)(const EngineSystem&)) const;
  // Services found so far: systems are only ever added, so the first one of a kind stays the
  // answer, and later asks (many a frame) skip the casts.
  struct FoundSystem {
    const std::type_info* type;
    EngineSystem* system;
  };
  mutable std::vector<FoundSystem> foundSystems_;
  uint64_t followedTransformChanges_ = 0;
  std::unique_ptr<SceneManager> scenes_;

  // Per phase: the components enabled and active whose class has that call, in the order they
  // were enabled; freed slots are null until the end of the frame.
  std::vector<Component*> updatables_[kPhaseCount];
  bool updatablesHaveGaps_ = false;
  std::vector<Ref<Component>> startQueue_;
  struct PendingDestroy {
    Ref<Object> target;
    double due;
  };
  std::vector<PendingDestroy> destroys_;
};

template <class T>
T* Engine::FindService() {
  static_assert(std::is_base_of_v<EngineSystem, T>, "a service is an EngineSystem");
  EngineSystem* found = FindSystem(
      typeid(T), [](const EngineSystem& s) { return dynamic_cast<const T*>(&s) != nullptr; });
  return static_cast<T*>(found);
}

template <class T>
T& Engine::Service() {
  if (T* found = FindService<T>()) return *found;
  std::unique_ptr<T> made;
  if constexpr (std::is_constructible_v<T, Engine&>)
    made = std::make_unique<T>(*this);
  else if constexpr (std::is_default_constructible_v<T>)
    made = std::make_unique<T>();
  else
    throw std::logic_error(std::string("service '") + T::kServiceName +
                           "' is not installed: add it to the engine first");
  T& service = *made;
  AddSystem(std::move(made));
  return service;
}

template <class T>
T& Component::Service() const {
  return engine().Service<T>();
}

}  // namespace engine
