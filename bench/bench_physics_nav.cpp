#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using engine::Vector3;

void Block(engine::Engine& e, Vector3 center, Vector3 size) {
  engine::GameObject& o = e.CreateObject("Block");
  o.transform().SetPosition(center);
  o.AddComponent<engine::BoxCollider>().SetSize(size);
}

// A city 500 m across: a ground slab and 500 buildings (25 x 20 blocks, 12 m wide, 20 m apart),
// with 10 m streets between them.
void City(engine::Engine& e) {
  Block(e, {0, -0.5f, 0}, {520, 1, 420});
  for (int i = 0; i < 25; ++i)
    for (int j = 0; j < 20; ++j) {
      const float height = 10.0f + static_cast<float>((i * 7 + j * 3) % 20);
      Block(e,
            {-240.0f + 20.0f * static_cast<float>(i), height / 2,
             -190.0f + 20.0f * static_cast<float>(j)},
            {12, height, 12});
    }
}

// Street positions: the crossings between blocks.
Vector3 Crossing(int k) {
  return {-230.0f + 20.0f * static_cast<float>(k % 24), 0,
          -180.0f + 20.0f * static_cast<float>((k * 7) % 19)};
}

// One physics step of the city with 50 cars driving down the streets (and into each other and
// the buildings now and then).
void BM_PhysicsStepCity(benchmark::State& state) {
  engine::Engine engine;
  engine::PhysicsWorld& world = engine.Service<engine::PhysicsWorld>();
  City(engine);
  std::vector<engine::Rigidbody*> cars;
  for (int k = 0; k < 50; ++k) {
    engine::GameObject& car = engine.CreateObject("Car");
    car.transform().SetPosition(Crossing(k) + Vector3{0, 1, 0});
    car.AddComponent<engine::BoxCollider>().SetSize({2, 1.5f, 4});
    auto& rb = car.AddComponent<engine::Rigidbody>();
    rb.SetMass(1000);
    cars.push_back(&rb);
  }
  for (int i = 0; i < 50; ++i)
    world.Step(0.02);
  int frame = 0;
  for (auto _ : state) {
    for (size_t k = 0; k < cars.size(); ++k) {
      const bool alongX = ((static_cast<int>(k) + frame / 100) & 1) != 0;
      Vector3 v = cars[k]->velocity();
      cars[k]->SetVelocity(alongX ? Vector3{10, v.y, 0} : Vector3{0, v.y, 10});
    }
    world.Step(0.02);
    ++frame;
  }
  state.counters["colliders"] = world.colliderCount();
  state.counters["bodies"] = world.bodyCount();
}
BENCHMARK(BM_PhysicsStepCity)->Unit(benchmark::kMicrosecond);

// Baking the city's navigation mesh (once per scene; reloads find it in the cache).
void BM_NavMeshBakeCity(benchmark::State& state) {
  engine::Engine engine;
  City(engine);
  engine::NavMesh& nav = engine.Service<engine::NavMesh>();
  for (auto _ : state) {
    engine::NavMeshBakeSettings s = nav.settings();
    s.cellSize += 1e-6f;  // a new hash each round, so it really bakes
    nav.SetSettings(s);
    benchmark::DoNotOptimize(nav.Build());
  }
}
BENCHMARK(BM_NavMeshBakeCity)->Unit(benchmark::kMillisecond);

struct AgentCity {
  engine::Engine engine;
  engine::NavMesh& nav = engine.Service<engine::NavMesh>();
  std::vector<engine::NavMeshAgent*> agents;

  AgentCity() {
    City(engine);
    for (int k = 0; k < 20; ++k) {
      engine::GameObject& o = engine.CreateObject("Cop");
      o.transform().SetPosition(Crossing(k * 5));
      auto& agent = o.AddComponent<engine::NavMeshAgent>();
      agent.SetSpeed(12);
      agent.SetStoppingDistance(3);
      agents.push_back(&agent);
    }
    nav.Build();
  }
};

// One navigation update of 20 agents following their paths across town; an agent that arrives
// is sent on to another crossing.
void BM_AgentUpdate20(benchmark::State& state) {
  AgentCity city;
  int next = 0;
  for (engine::NavMeshAgent* a : city.agents)
    a->SetDestination(Crossing(next += 11));
  for (auto _ : state) {
    for (engine::NavMeshAgent* a : city.agents)
      if (!a->pathPending() && a->remainingDistance() <= a->stoppingDistance())
        a->SetDestination(Crossing(next += 11));
    city.nav.Update(1.0 / 60.0);
  }
}
BENCHMARK(BM_AgentUpdate20)->Unit(benchmark::kMicrosecond);

// The same 20 agents chasing a moving target, each asking for a new path every frame as the
// pursuers do.
void BM_AgentChase20(benchmark::State& state) {
  AgentCity city;
  int frame = 0;
  for (auto _ : state) {
    const Vector3 target =
        Crossing(frame / 120) + Vector3{static_cast<float>(frame % 120) / 12.0f, 0, 0};
    for (engine::NavMeshAgent* a : city.agents) {
      a->Resume();
      a->SetDestination(target);
    }
    city.nav.Update(1.0 / 60.0);
    ++frame;
  }
}
BENCHMARK(BM_AgentChase20)->Unit(benchmark::kMicrosecond);

}  // namespace
