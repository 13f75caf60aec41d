/*
 * Drives the game frame by frame and makes the lifecycle calls on components. Activation changes
 * feed EnableCalls and DisableCalls, which keep the per-phase update lists and the start queue
 * that Frame then works through. Destruction is queued by Destroy and carried out near the end of
 * a frame, where Retire ends a component's routines, delayed calls and registrations. Game code
 * may enable, disable or create things from inside these calls, so the loops go by index and flags
 * are set before the call they guard.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/settings/settings_store.h"

namespace engine {

namespace {
// Runs one lifecycle call, logging instead of propagating a failure so that one broken behaviour
// does not stop the frame.
template <class F>
void Guarded(Log& log, const Component& c, const char* what, F&& call) {
  try {
    call();
  } catch (const std::exception& ex) {
    log.Error(c.GetType().name() + "." + what + " on '" + c.gameObject().name() +
              "' failed: " + ex.what());
  }
}
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.randomSeed),
      routines_(clock_, log_),
      invokes_(clock_, log_) {
  log_.SetEcho(options_.echoLog);
  std::filesystem::path file = options_.dataDirectory.empty()
                                   ? std::filesystem::path(":memory:")
                                   : options_.dataDirectory / "settings.db";
  prefs_ = std::make_unique<SettingsStore>(file, log_);
  scenes_ = std::make_unique<SceneManager>(*this);
  types_.Add<Transform>();
}

// The order matters: unloading runs OnDisable and OnDestroy, which may still use settings, systems
// and class-wide values. Settings are saved after that, so values written in those calls are kept.
// The lookup cache goes before the systems it points to.
Engine::~Engine() {
  scenes_->UnloadAll();
  routines_.StopEverything();
  prefs_->SaveBeforeClosing();
  scenes_.reset();
  foundSystems_.clear();
  systems_.clear();
  classWide_.Clear();
}

// Defined here because class_wide.h only forward-declares Engine, and reaching the table needs the
// complete type.
ClassWideTable& ClassWideOf(Engine& engine) {
  return engine.classWide();
}

// ---------------------------------------------------------------------------------------------
// Frame loop

void Engine::Frame(double realDelta) {
  clock_.BeginFrame(realDelta);
  // Index loops: a system may be created on first use during another system's hook.
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->EarlyUpdate();
  // Delayed calls come before RunStarts, so a component they enable can get its Start and first
  // Update in this same frame.
  invokes_.RunDue();
  RunStarts();
  for (Scene* s : scenes_->loadedScenes())
    s->arriving_ = false;
  RunUpdates(kUpdate);
  routines_.ResumeReady();
  // Fixed steps spend the scaled time saved up by BeginFrame. With 0.05 s in the budget two steps
  // of 0.02 run, and the remaining 0.01 carries over to the next frame.
  while (clock_.TakeFixedStep()) {
    clock_.SetInFixedStep(true);
    // Update or an earlier step may have enabled components; RunUpdates skips those not yet
    // started, so they need their Start here to take part in this step.
    RunStarts();
    RunUpdates(kFixedUpdate);
    for (size_t i = 0; i < systems_.size(); ++i)
      systems_[i]->FixedStep(Clock::kFixedDeltaTime);
    clock_.SetInFixedStep(false);
  }
  // Read after the fixed-step flag is cleared; while it is set, deltaTime() gives 0.02 instead of
  // the frame's own scaled delta.
  const double dt = clock_.deltaTime();
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->Update(dt);
  RunUpdates(kLateUpdate);
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->LateUpdate(dt);
  // Runs after the frame's update calls and system hooks, so an object passed to Destroy during
  // Update stays usable through LateUpdate.
  ProcessDestroys();
  scenes_->ProcessPendingLoad();

  // Unregister only blanks entries, because erasing would shift the list under a running
  // RunUpdates. The gaps are closed here, once the loops are done, and each remaining component is
  // told its new index.
  if (updatablesHaveGaps_) {
    for (int phase = 0; phase < kPhaseCount; ++phase) {
      auto& list = updatables_[phase];
      std::erase(list, nullptr);
      for (size_t i = 0; i < list.size(); ++i)
        list[i]->updateSlots_[phase] = static_cast<int>(i);
    }
    updatablesHaveGaps_ = false;
  }
}

void Engine::StepFrames(int count) {
  for (int i = 0; i < count; ++i)
    Frame();
}

void Engine::AdvanceSeconds(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", seconds);
    throw std::invalid_argument(std::string("AdvanceSeconds takes a finite number of seconds from "
                                            "0, not ") +
                                shown);
  }
  if (seconds == 0) return;
  // A frame cap keeps a paused game (where no time passes) from looping forever.
  const double frames = std::floor(seconds / options_.frameTime) * 4 + 16;
  // Converting a double beyond the range of long long is undefined, hence the limit before the
  // cast. With a frame time of 0.25, advancing 1 second allows 4 * 4 + 16 = 32 frames.
  const long long maxFrames =
      frames < 1e18 ? static_cast<long long>(frames) : static_cast<long long>(1e18);
  // Progress is measured in scaled time while the game runs and in real time when it is paused at
  // the outset. The 1e-9 margin keeps rounding in the summed deltas from costing an extra frame.
  if (clock_.timeScale() > 0) {
    const double end = clock_.timeAsDouble() + seconds - 1e-9;
    for (long long i = 0; i < maxFrames && clock_.timeAsDouble() < end; ++i) {
      Frame();
      // A frame may pause the game, after which scaled time stands still and the end would not be
      // reached.
      if (clock_.timeScale() <= 0) break;
    }
  } else {
    const double end = clock_.unscaledTimeAsDouble() + seconds - 1e-9;
    for (long long i = 0; i < maxFrames && clock_.unscaledTimeAsDouble() < end; ++i)
      Frame();
  }
}

void Engine::RunStarts() {
  // The size is read anew each round, so components enabled by a Start call are started in this
  // same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].get();
    // A component disabled before its Start is dropped here; EnableCalls queues it again when it
    // is next enabled. One queued twice starts once, thanks to started_.
    if (!c || c->started_ || !c->enableCalled_) continue;
    c->started_ = true;
    Guarded(log_, *c, "Start", [c] { c->Start(); });
  }
  startQueue_.clear();
}

void Engine::RunUpdates(Phase phase) {
  // Both tables are indexed by Phase, as is the array in Register, so their order must change
  // together with the enum.
  static constexpr const char* kNames[] = {"Update", "FixedUpdate", "LateUpdate"};
  static constexpr void (Component::*kCalls[])() = {&Component::Update, &Component::FixedUpdate,
                                                    &Component::LateUpdate};
  const auto& list = updatables_[phase];
  const auto call = kCalls[phase];
  // Components enabled during the loop join later frames.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // Null marks a component unregistered since the last compaction, possibly by an earlier call
    // in this very loop.
    if (!c || !c->started_) continue;
    Guarded(log_, *c, kNames[phase], [c, call] { (c->*call)(); });
  }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Engine::Register(Component& c) {
  const TypeInfo::FrameCalls& calls = c.GetType().frameCalls();
  const bool has[kPhaseCount] = {calls.update, calls.fixedUpdate, calls.lateUpdate};
  for (int phase = 0; phase < kPhaseCount; ++phase) {
    // A slot of 0 or more means the component is already listed; adding it again would run its
    // call twice a frame.
    if (!has[phase] || c.updateSlots_[phase] >= 0) continue;
    c.updateSlots_[phase] = static_cast<int>(updatables_[phase].size());
    updatables_[phase].push_back(&c);
  }
}

void Engine::Unregister(Component& c) {
  for (int phase = 0; phase < kPhaseCount; ++phase) {
    int& slot = c.updateSlots_[phase];
    if (slot < 0) continue;
    updatables_[phase][static_cast<size_t>(slot)] = nullptr;
    slot = -1;
    updatablesHaveGaps_ = true;
  }
}

void Engine::EnableCalls(Component& c) {
  if (c.destroyed_) return;
  // Awake depends on the object being active, not on the enabled flag, so a disabled component on
  // an active object still gets it.
  if (!c.awoken_) {
    c.awoken_ = true;
    Guarded(log_, c, "Awake", [&c] { c.Awake(); });
  }
  // Everything is checked again because Awake may have disabled or destroyed the component or
  // deactivated its object.
  if (c.enabled_ && !c.enableCalled_ && c.gameObject_->activeInHierarchy_ && !c.destroyed_) {
    // Set before OnEnable so that a nested activation change does not call it a second time.
    c.enableCalled_ = true;
    Register(c);
    Guarded(log_, c, "OnEnable", [&c] { c.OnEnable(); });
    if (!c.started_) startQueue_.emplace_back(&c);
  }
}

void Engine::DisableCalls(Component& c) {
  // Keeps OnDisable paired with OnEnable: a component that was not enabled gets no call.
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  Unregister(c);
  Guarded(log_, c, "OnDisable", [&c] { c.OnDisable(); });
}

void Engine::ObjectActivationChanged(GameObject& object) {
  ApplyActivation(object);
}

void Engine::ApplyActivation(GameObject& root) {
  // First settle the active-in-hierarchy flags of the whole tree, then make the calls, so that
  // every call sees the final state of the tree.
  std::vector<GameObject*> activated, deactivated;
  // Parents settle before their children, since a child's flag is derived from its parent's; a
  // root takes the scene's live flag instead. An object with activeSelf_ set under an inactive
  // parent therefore comes out inactive.
  std::function<void(GameObject&)> settle = [&](GameObject& o) {
    const Transform* parent = o.transform_->parent();
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : o.scene_->live();
    const bool now = o.activeSelf_ && parentActive && !o.destroyPending_;
    if (now != o.activeInHierarchy_) {
      o.activeInHierarchy_ = now;
      (now ? activated : deactivated).push_back(&o);
    }
    for (Transform* child : o.transform_->children())
      settle(child->gameObject());
  };
  settle(root);

  for (GameObject* o : deactivated) {
    // An earlier OnDisable may have switched this object back on, in which case its components
    // must not be disabled now.
    if (o->activeInHierarchy_) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      DisableCalls(c);
      // Deactivation ends routines, whereas ComponentEnabledChanged leaves them running. Delayed
      // calls survive both and are cancelled in Retire.
      routines_.StopAll(&c);
    }
  }
  for (GameObject* o : activated) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      // A component's Awake or OnEnable may deactivate the object; the remaining components then
      // wait for the next activation.
      if (!o->activeInHierarchy_) break;
      EnableCalls(*o->components_[i]);
    }
  }
}

void Engine::ComponentEnabledChanged(Component& c) {
  if (!c.gameObject_->activeInHierarchy_) return;
  if (c.enabled_)
    EnableCalls(c);
  else
    DisableCalls(c);
}

void Engine::ComponentAttached(Component& c) {
  if (c.gameObject_->activeInHierarchy_) EnableCalls(c);
}

void Engine::SceneWentLive(Scene& scene) {
  // Must precede ApplyActivation, which reads the live flag to decide whether root objects are
  // active.
  scene.SetLive(true);
  scene.arriving_ = true;
  for (GameObject* root : scene.GetRootGameObjects())
    ApplyActivation(*root);
}

void Engine::SceneUnloading(Scene& scene) {
  // Systems hear of the unloading while the scene is still live, before its components get
  // OnDisable and OnDestroy.
  for (size_t i = 0; i < systems_.size(); ++i)
    systems_[i]->SceneUnloading(scene);
  scene.SetLive(false);
  for (GameObject* root : scene.GetRootGameObjects())
    ApplyActivation(*root);
  scene.ForEach([this](GameObject& o) {
    for (auto& c : o.components_)
      Retire(*c);
  });
}

void Engine::Retire(Component& c) {
  DisableCalls(c);
  routines_.StopAll(&c);
  invokes_.Cancel(c);
  Unregister(c);
  // The flag limits OnDestroy to one call, and a component that never had Awake gets none.
  if (c.destroyed_) return;
  c.destroyed_ = true;
  if (c.awoken_) Guarded(log_, c, "OnDestroy", [&c] { c.OnDestroy(); });
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject& Engine::CreateObject(std::string name) {
  return scenes_->GetActiveScene().CreateObject(std::move(name));
}

void Engine::Destroy(Object& object, float delay) {
  if (dynamic_cast<Transform*>(&object)) {
    log_.Error("Can't destroy the Transform of '" +
               static_cast<Transform&>(object).gameObject().name() +
               "'; destroy its object instead");
    return;
  }
  // Due times are in scaled time, so a delayed destroy waits while the game is paused. A negative
  // delay counts as 0.
  destroys_.push_back({Ref<Object>(object), clock_.timeAsDouble() + std::max(0.0f, delay)});
}

void Engine::ProcessDestroys() {
  if (destroys_.empty()) return;
  const double now = clock_.timeAsDouble() + 1e-7;
  // Due objects are collected first because OnDestroy may call Destroy, which would grow the queue
  // during erase_if. Such additions wait for the next pass, and the references turn null if an
  // earlier destruction frees their object.
  std::vector<Ref<Object>> due;
  std::erase_if(destroys_, [&](const PendingDestroy& d) {
    if (!d.target) return true;
    if (d.due > now) return false;
    due.push_back(d.target);
    return true;
  });
  for (auto& ref : due)
    if (Object* o = ref.get()) DestroyNow(*o);
}

void Engine::DestroyNow(Object& object) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    DestroyTree(*go);
    return;
  }
  auto* c = dynamic_cast<Component*>(&object);
  if (!c || c->destroyed_) return;
  Retire(*c);
  auto& list = c->gameObject_->components_;
  std::erase_if(list, [c](const auto& p) { return p.get() == c; });
}

void Engine::DestroyTree(GameObject& root) {
  std::vector<Ref<GameObject>> tree;
  for (GameObject* o : SubtreeOf(root))
    tree.emplace_back(o);
  // The whole tree is marked before ApplyActivation, which treats marked objects as inactive and
  // so makes the OnDisable calls ahead of the OnDestroy calls below.
  for (auto& ref : tree)
    ref->destroyPending_ = true;
  ApplyActivation(root);
  for (auto& ref : tree) {
    GameObject* o = ref.get();
    if (!o) continue;
    for (auto& c : o->components_)
      Retire(*c);
  }
  if (root.anchor()->object) root.scene().Free(root);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // Scenes adopt whole trees, so passing a child keeps its root and everything under it.
  GameObject& root = object.transform().root().gameObject();
  scenes_->dontDestroyOnLoad().Adopt(root);
}

GameObject* Engine::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  ForEachActive([&](GameObject& o) {
    if (o.CompareTag(tag)) found = &o;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> found;
  ForEachActive([&](GameObject& o) {
    if (o.CompareTag(tag)) found.push_back(&o);
    return true;
  });
  return found;
}

GameObject* Engine::Find(std::string_view nameOrPath) {
  if (nameOrPath.find('/') != std::string_view::npos) {
    for (Scene* s : scenes_->loadedScenes())
      if (GameObject* o = s->FindByPath(nameOrPath); o && o->activeInHierarchy()) return o;
    return nullptr;
  }
  GameObject* found = nullptr;
  ForEachActive([&](GameObject& o) {
    if (o.name() == nameOrPath) found = &o;
    return found == nullptr;
  });
  return found;
}

void Engine::ForEachActive(const std::function<bool(GameObject&)>& visit) {
  std::function<bool(Transform&)> walk = [&](Transform& t) {
    GameObject& o = t.gameObject();
    // Nothing below an inactive object can be active, so its subtree is skipped; true lets the
    // walk go on with its siblings.
    if (!o.activeInHierarchy()) return true;
    if (!visit(o)) return false;
    for (Transform* c : t.children())
      if (!walk(*c)) return false;
    return true;
  };
  for (Scene* s : scenes_->loadedScenes())
    for (GameObject* root : s->GetRootGameObjects())
      if (!walk(root->transform())) return;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  systems_.push_back(std::move(system));
}

EngineSystem* Engine::FindSystem(const std::type_info& type,
                                 bool (*matches)(const EngineSystem&)) const {
  // Only hits are remembered. A failed lookup is searched again next time, so a system added later
  // is still found.
  for (const FoundSystem& f : foundSystems_)
    if (f.type == &type) return f.system;
  for (const auto& s : systems_)
    if (matches(*s)) {
      foundSystems_.push_back({&type, s.get()});
      return s.get();
    }
  return nullptr;
}

}  // namespace engine
