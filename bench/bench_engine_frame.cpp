#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {

class Spinner : public engine::Behaviour {
  SB_COMPONENT(Spinner, engine::Behaviour)
 public:
  float angle = 0;
  void Update() override { angle += 90.0f * Time().deltaTime(); }
};
SB_DEFINE_COMPONENT(Spinner);

// One frame of the loop with 10,000 active behaviours, each with a small Update.
void BM_FrameWith10000Behaviours(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < 10000; ++i)
    engine.CreateObject("Spinner").AddComponent<Spinner>();
  engine.Frame();
  for (auto _ : state)
    engine.Frame();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000Behaviours)->Unit(benchmark::kMicrosecond);

// Copying a small template tree (an effect with three parts).
void BM_InstantiateTemplate(benchmark::State& state) {
  engine::Engine engine;
  engine::GameObject& tpl = engine.CreateObject("Effect");
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& part =
        engine.scenes().GetActiveScene().CreateObject("Part", &tpl.transform());
    part.AddComponent<Spinner>();
  }
  for (auto _ : state) {
    engine::GameObject& copy = engine.Instantiate(tpl);
    engine.Destroy(copy);
    engine.Frame();
  }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
