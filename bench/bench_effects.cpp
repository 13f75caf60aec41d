// An effect of the gorilla's hits coming and going in the level in play: the copy of its template
// (the objects, their components and fields) made, and taken away at the end of a frame.
//
//   build-rel/bench/silverback_bench --benchmark_filter=Effect

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include "bench/level_in_play.h"
#include "game/combat/hit_damage.h"

namespace {

using bench::Clock;
using bench::Micros;

// Range 0: the entry of the gorilla's hit effects (0 a burst, 1 sparks and a wreck pile).
void BM_EffectComesAndGoes(benchmark::State& state) {
  bench::LevelInPlay play;
  auto* hits =
      bench::At(play.engine, "/GamePlay/GorillaPlayer").GetComponent<silverback::HitDamage>();
  const auto entry = static_cast<size_t>(state.range(0));
  if (!hits || hits->Hitparticles.size() <= entry || !hits->Hitparticles[entry])
    throw std::runtime_error("the gorilla has no such hit effect");
  const engine::GameObject& effect = *hits->Hitparticles[entry];
  const engine::Vector3 at = hits->transform().position() + engine::Vector3{0, 2, 3};
  std::vector<double> made, gone;
  for (auto _ : state) {
    const auto start = Clock::now();
    engine::GameObject& copy = play.engine.Instantiate(effect, at, engine::Quaternion::identity());
    copy.SetActive(true);
    const auto copied = Clock::now();
    play.engine.Destroy(copy);
    play.Step();
    made.push_back(Micros(copied - start));
    state.SetIterationTime(Micros(copied - start) * 1e-6);
  }
  state.counters["made_p50_us"] = bench::Percentile(made, 0.5);
}
BENCHMARK(BM_EffectComesAndGoes)
    ->ArgName("entry")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
