// The gameplay scene as the game runs it: loading it (with its navigation mesh), one frame of a
// career level with six pursuers and traffic, and a bare Bullet step of the same world beside it.
//
//   build-release/bench/silverback_bench --benchmark_filter='GamePlay|SameWorld'

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/button.h"
#include "game/boot.h"
#include "game/progress/preferences.h"
#include "game/vehicles/police/police_car_controller.h"
#include "kits/touch/character_rig.h"
#include "kits/traffic/traffic_car.h"

#ifndef SB_ASSETS_DIR
#define SB_ASSETS_DIR "assets"
#endif

namespace {

using Clock = std::chrono::steady_clock;

engine::GameObject& At(engine::Engine& engine, const char* path) {
  engine::GameObject* o = engine.scenes().GetActiveScene().FindByPath(path);
  if (!o) throw std::runtime_error(std::string("no object ") + path);
  return *o;
}

void Press(engine::Engine& engine, const char* path) {
  At(engine, path).GetComponent<engine::Button>()->Press();
}

// A later visit (the first-run introduction seen) of career level `level`.
void Boot(engine::Engine& engine, std::int32_t level) {
  silverback::BootGame(engine, SB_ASSETS_DIR);
  engine.prefs().SetInt("CutSceneOnce", 1);
  silverback::Preferences::Instance(engine.prefs()).LevelCareerMode(level);
}

void Load(engine::Engine& engine) {
  engine.scenes().LoadScene("GamePlay");
  engine.Frame();  // the scene is read and built at the end of this frame
  engine.Frame();  // its first frame: starts, and the navigation mesh from its file
}

// Loading the gameplay scene in a fresh run: the scene file and its prefabs read and built, the
// first frame run and the navigation mesh read from its file and checked against the city.
void BM_LoadGamePlay(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>();
    Boot(*engine, 0);
    state.ResumeTiming();
    Load(*engine);
    state.PauseTiming();
    const bool fromFile = engine->Service<engine::NavMesh>().builtFromFile();
    engine.reset();
    if (!fromFile) {
      state.SkipWithError("the navigation mesh was baked, not read: run bake-nav GamePlay");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadGamePlay)->Unit(benchmark::kMillisecond);

// Loading it again in the same run (restart, next level): prefabs are read once per run.
void BM_ReloadGamePlay(benchmark::State& state) {
  engine::Engine engine;
  Boot(engine, 0);
  Load(engine);
  for (auto _ : state)
    Load(engine);
}
BENCHMARK(BM_ReloadGamePlay)->Unit(benchmark::kMillisecond);

// Career level 6 (index 5, the first helicopter level) in play: its police spawner has filled its
// three slots with a car and a helicopter each, six pursuers. The gorilla walks up and down the
// avenue, so the pursuers follow and stop and follow again; traffic drives its loops.
struct LevelInPlay {
  engine::Engine engine;
  int pursuers = 0;
  int cars = 0;
  int frame = 0;

  LevelInPlay() {
    Boot(engine, 5);
    Load(engine);
    // The level's introduction skipped: PLAY comes with the mission.
    Press(engine, "/GamePlay/Canvas/SkipAnimation");
    Press(engine, "/GamePlay/Canvas/PlayButton");
    engine.AdvanceSeconds(20);  // the police come, traffic fills the loops
    engine.ForEachActive([&](engine::GameObject& o) {
      pursuers += o.GetComponent<silverback::PoliceCarController>() != nullptr;
      cars += o.GetComponent<kits::traffic::TrafficCar>() != nullptr;
      return true;
    });
  }

  void Step() {
    // Ten seconds north, ten seconds south along the avenue.
    if (frame % 600 == 0) {
      auto* rig = engine.FindObjectOfType<kits::touch::CharacterRig>();
      rig->SetJoystick(0, (frame / 600) % 2 == 0 ? 1.0f : -1.0f);
    }
    ++frame;
    engine.Frame();
  }
};

double Percentile(std::vector<double> micros, double q) {
  if (micros.empty()) return 0;
  std::sort(micros.begin(), micros.end());
  return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
}

void Percentiles(benchmark::State& state, const std::vector<double>& micros,
                 const char* prefix = "") {
  state.counters[std::string(prefix) + "p50_us"] = Percentile(micros, 0.5);
  state.counters[std::string(prefix) + "p99_us"] = Percentile(micros, 0.99);
}

// One gameplay frame: behaviours, physics, navigation, tweens; nothing is drawn. At 60 frames a
// second five frames in six run a physics step of 0.02 s; the counters split the two kinds.
void BM_GamePlayFrame(benchmark::State& state) {
  LevelInPlay play;
  std::vector<double> micros, withStep, withoutStep;
  auto steps = [&] { return static_cast<long>(play.engine.time().timeAsDouble() / 0.02 + 1e-6); };
  for (auto _ : state) {
    const long before = steps();
    const auto start = Clock::now();
    play.Step();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    micros.push_back(us);
    (steps() != before ? withStep : withoutStep).push_back(us);
    state.SetIterationTime(us * 1e-6);
  }
  Percentiles(state, micros);
  Percentiles(state, withStep, "step_");
  Percentiles(state, withoutStep, "noStep_");
  state.counters["pursuers"] = play.pursuers;
  state.counters["traffic"] = play.cars;
  state.counters["colliders"] = play.engine.Service<engine::PhysicsWorld>().colliderCount();
}
BENCHMARK(BM_GamePlayFrame)->UseManualTime()->Iterations(6000)->Unit(benchmark::kMicrosecond);

// The same world as plain Bullet: every collider of that level in play as a Bullet object of the
// same shape and kind (static, kinematic, dynamic, trigger), the same broadphase, solver and
// fixed step, the kinematic vehicles moving as they drive. No game, no engine around it.
struct BareBullet {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btMotionState>> motions;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btRigidBody*> moving;
  int step = 0;

  static btVector3 Bt(engine::Vector3 v) { return {v.x, v.y, v.z}; }

  explicit BareBullet(engine::Engine& engine) {
    world.setGravity({0, -9.81f, 0});
    for (engine::Collider* c : engine.FindObjectsOfType<engine::Collider>()) {
      if (!c->enabled()) continue;
      const engine::ColliderShape& s = c->shape();
      const engine::Vector3 scale = c->worldScale();
      std::unique_ptr<btCollisionShape> shape;
      if (s.kind == engine::ColliderShape::Kind::Box)
        shape = std::make_unique<btBoxShape>(Bt(engine::Vector3::Scale(s.size, scale) * 0.5f));
      else if (s.kind == engine::ColliderShape::Kind::Sphere)
        shape = std::make_unique<btSphereShape>(s.radius * std::max({scale.x, scale.y, scale.z}));
      else
        shape = std::make_unique<btCapsuleShape>(s.radius, std::max(0.0f, s.height - 2 * s.radius));
      btTransform at(btQuaternion(c->worldRotation().x, c->worldRotation().y, c->worldRotation().z,
                                  c->worldRotation().w),
                     Bt(c->worldCenter()));
      engine::Rigidbody* body = c->attachedRigidbody();
      std::unique_ptr<btCollisionObject> object;
      if (!body) {
        object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(at);
        world.addCollisionObject(object.get());
      } else {
        const bool kinematic = body->isKinematic();
        const btScalar mass = kinematic ? 0 : body->mass();
        btVector3 inertia(0, 0, 0);
        if (!kinematic) shape->calculateLocalInertia(mass, inertia);
        motions.push_back(std::make_unique<btDefaultMotionState>(at));
        auto rigid = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(
            mass, motions.back().get(), shape.get(), inertia));
        if (kinematic) {
          rigid->setCollisionFlags(rigid->getCollisionFlags() |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
          rigid->setActivationState(DISABLE_DEACTIVATION);
          moving.push_back(rigid.get());
        } else {
          rigid->setAngularFactor(0);
        }
        world.addRigidBody(rigid.get());
        object = std::move(rigid);
      }
      if (c->isTrigger())
        object->setCollisionFlags(object->getCollisionFlags() |
                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
      shapes.push_back(std::move(shape));
      objects.push_back(std::move(object));
    }
  }
  ~BareBullet() {
    for (auto& o : objects)
      world.removeCollisionObject(o.get());
  }

  void Step() {
    // The vehicles drive on: each kinematic body moves 0.2 m per step, turning slowly.
    const float angle = 0.01f * static_cast<float>(step++);
    for (btRigidBody* body : moving) {
      btTransform t;
      body->getMotionState()->getWorldTransform(t);
      t.setOrigin(t.getOrigin() + btVector3(std::cos(angle), 0, std::sin(angle)) * 0.2f);
      body->getMotionState()->setWorldTransform(t);
    }
    world.stepSimulation(0.02f, 0);
  }
};

void BM_BulletStepSameWorld(benchmark::State& state) {
  LevelInPlay play;
  BareBullet bullet(play.engine);
  for (int i = 0; i < 50; ++i)
    bullet.Step();
  std::vector<double> micros;
  for (auto _ : state) {
    const auto start = Clock::now();
    bullet.Step();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    micros.push_back(us);
    state.SetIterationTime(us * 1e-6);
  }
  Percentiles(state, micros);
  state.counters["objects"] = static_cast<double>(bullet.objects.size());
}
BENCHMARK(BM_BulletStepSameWorld)->UseManualTime()->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
