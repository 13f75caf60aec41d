#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"

namespace {

class Pinger : public engine::Behaviour {
  SB_COMPONENT(Pinger, engine::Behaviour)
 public:
  int pings = 0;
  SB_METHOD(void, Ping)() { ++pings; }
};
SB_DEFINE_COMPONENT(Pinger);

// A delayed call by method name, from Invoke to the call itself, when N of them (arg 0, each on a
// behaviour of its own) fall due in the same frame while M more (arg 1) wait for later. "per_call"
// is the time of one call.
void BM_DelayedCallsDueInOneFrame(benchmark::State& state) {
  const auto due = static_cast<size_t>(state.range(0));
  const auto waiting = static_cast<size_t>(state.range(1));
  engine::Engine engine;
  std::vector<Pinger*> targets;
  for (size_t i = 0; i < due; ++i)
    targets.push_back(&engine.CreateObject("Pinger").AddComponent<Pinger>());
  Pinger& patient = engine.CreateObject("Patient").AddComponent<Pinger>();
  for (size_t i = 0; i < waiting; ++i)
    patient.Invoke("Ping", 1000.0f + static_cast<float>(i));
  engine::InvokeScheduler& calls = engine.invokes();
  for (auto _ : state) {
    for (Pinger* target : targets)
      target->Invoke("Ping", 0);
    calls.RunDue();
  }
  if (targets.front()->pings != static_cast<int>(state.iterations()))
    state.SkipWithError("a call did not run");
  state.counters["per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations() * due),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DelayedCallsDueInOneFrame)
    ->ArgNames({"due", "waiting"})
    ->Args({1, 0})
    ->Args({100, 0})
    ->Args({10000, 0})
    ->Args({1, 10000})
    ->Args({100, 10000})
    ->Args({10000, 10000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
