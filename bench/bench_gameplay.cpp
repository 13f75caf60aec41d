// The gameplay scene as the game runs it: loading it (with its navigation mesh), one frame of a
// career level with six pursuers and traffic, and a lean Bullet step of the same world.
//
//   build-rel/bench/silverback_bench --benchmark_filter='GamePlay|SameWorld'

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/lean_bullet.h"
#include "bench/level_in_play.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics_world.h"

namespace {

using bench::Clock;
using bench::LevelInPlay;
using bench::Micros;

// Loading the gameplay scene in a fresh run: the scene file and its prefabs read and built, the
// first frame run and the navigation mesh read from its file and checked against the city.
void BM_LoadGamePlay(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>();
    bench::Boot(*engine, 0);
    state.ResumeTiming();
    bench::Load(*engine);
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
  bench::Boot(engine, 0);
  bench::Load(engine);
  for (auto _ : state)
    bench::Load(engine);
}
BENCHMARK(BM_ReloadGamePlay)->Unit(benchmark::kMillisecond);

void Percentiles(benchmark::State& state, const std::vector<double>& micros,
                 const char* prefix = "") {
  state.counters[std::string(prefix) + "p50_us"] = bench::Percentile(micros, 0.5);
  state.counters[std::string(prefix) + "p99_us"] = bench::Percentile(micros, 0.99);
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
    const double us = Micros(Clock::now() - start);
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

// The same world as plain Bullet set up as the engine sets up its own (bench/lean_bullet.h), one
// 0.02-s step at a time. The level plays on beside it (not timed) and the Bullet world's vehicles
// and bodies follow where the game has them before each step; twice a second it takes up what
// came (shots, effects) and takes out what the game turned off.
void BM_BulletStepSameWorld(benchmark::State& state) {
  LevelInPlay play;
  bench::LeanBullet bullet(play.engine);
  std::vector<double> micros;
  long frames = 0;
  for (auto _ : state) {
    play.Step();
    if (frames++ % bench::kTakeUpEvery == 0) bullet.TakeUp(play.engine);
    bullet.Follow();
    const auto start = Clock::now();
    bullet.Step();
    const double us = Micros(Clock::now() - start);
    micros.push_back(us);
    state.SetIterationTime(us * 1e-6);
  }
  Percentiles(state, micros);
  state.counters["objects"] = static_cast<double>(bullet.objects());
}
BENCHMARK(BM_BulletStepSameWorld)->UseManualTime()->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
