// How the frame grows with the city and the pursuers: career level 6 on the shipped city and on
// cities 4 and 10 times larger (tools/citygen/larger_city.py), with 6, 24 and 100 pursuers, each
// frame weighed against a lean Bullet step of the same world ("ratio": each static collider an
// object of its own, resting; "grouped_ratio": static colliders shared by compounds as the
// engine holds them), run in turns in the same loop so that the machine's load falls on all
// alike.
//
//   build-rel/bench/silverback_bench --benchmark_filter=CityScale --benchmark_repetitions=3

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/lean_bullet.h"
#include "bench/level_in_play.h"
#include "engine/physics/physics_world.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Micros;

// The game's assets with a larger city: a folder of links to the shipped files, but for the city
// prefab (written by the city generator) and the gameplay scene's navigation mesh (baked and
// written there by the first visit). Made once per run, removed at its end.
class LargerCities {
 public:
  ~LargerCities() {
    for (const auto& [times, root] : made_) {
      std::error_code ignored;
      fs::remove_all(root, ignored);
    }
  }

  fs::path For(int times) {
    if (times == 1) return SB_ASSETS_DIR;
    if (auto it = made_.find(times); it != made_.end()) return it->second;
    const fs::path shipped = SB_ASSETS_DIR;
    const fs::path root = fs::temp_directory_path() / ("silverback-city-x" + std::to_string(times) +
                                                       "-" + std::to_string(getpid()));
    fs::remove_all(root);
    Mirror(shipped, root, {"prefabs", "scenes"});
    Mirror(shipped / "prefabs", root / "prefabs", {"City.json"});
    Mirror(shipped / "scenes", root / "scenes", {"GamePlay.nav"});
    const std::string command = "python3 '" +
                                (shipped.parent_path() / "tools/citygen/larger_city.py").string() +
                                "' --times " + std::to_string(times) + " --out '" +
                                (root / "prefabs/City.json").string() + "' > /dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("could not run " + command);
    made_[times] = root;
    return root;
  }

 private:
  // Links every entry of `from` into `to`, except those named.
  static void Mirror(const fs::path& from, const fs::path& to,
                     const std::vector<std::string>& own) {
    fs::create_directories(to);
    for (const fs::directory_entry& e : fs::directory_iterator(from)) {
      const std::string name = e.path().filename().string();
      if (std::find(own.begin(), own.end(), name) != own.end()) continue;
      fs::create_symlink(e.path(), to / name);
    }
  }

  std::map<int, fs::path> made_;
};

// The processor time of this thread: unlike the wall clock, it leaves out the time the machine
// gave to others.
double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

LargerCities& Cities() {
  static LargerCities cities;
  return cities;
}

// Frames of the level in play (range 0: the city's size, 1: pursuers; 0 pursuers: traffic and
// police gone, only the gorilla moves), each followed by one lean Bullet step of the same world;
// then as many frames on their own ("alone_").
void BM_CityScale(benchmark::State& state) {
  const int times = static_cast<int>(state.range(0));
  const int pursuers = static_cast<int>(state.range(1));
  bench::LevelInPlay play(Cities().For(times), std::max(pursuers, 6));
  if (pursuers == 0) play.GorillaAlone();
  bench::LeanBullet bullet(play.engine);
  bench::LeanBullet grouped(play.engine, true);
  for (int i = 0; i < 60; ++i) {
    play.Step();
    bullet.Follow();
    bullet.Step();
    grouped.Follow();
    grouped.Step();
  }
  std::vector<double> frames, steps, cpu, groupedSteps;
  for (auto _ : state) {
    const double cpuStart = ThreadMicros();
    const auto start = Clock::now();
    play.Step();
    const auto framed = Clock::now();
    cpu.push_back(ThreadMicros() - cpuStart);
    if (frames.size() % static_cast<size_t>(bench::kTakeUpEvery) == 0) {
      bullet.TakeUp(play.engine);
      grouped.TakeUp(play.engine);
    }
    bullet.Follow();
    const auto followed = Clock::now();
    bullet.Step();
    const auto stepped = Clock::now();
    grouped.Follow();
    const auto groupedFollowed = Clock::now();
    grouped.Step();
    groupedSteps.push_back(Micros(Clock::now() - groupedFollowed));
    frames.push_back(Micros(framed - start));
    steps.push_back(Micros(stepped - followed));
    state.SetIterationTime(Micros(framed - start) * 1e-6);
  }
  // As many frames again without the baseline worlds stepped between them: on the larger cities
  // those walk thousands of objects and push the frame's own data out of the caches, which no
  // game frame meets.
  std::vector<double> alone;
  alone.reserve(frames.size());
  for (size_t i = 0; i < frames.size(); ++i) {
    const auto start = Clock::now();
    play.Step();
    alone.push_back(Micros(Clock::now() - start));
  }
  state.counters["alone_p50_us"] = bench::Percentile(alone, 0.5);
  state.counters["alone_p99_us"] = bench::Percentile(alone, 0.99);
  const double frame50 = bench::Percentile(frames, 0.5);
  const double step50 = bench::Percentile(steps, 0.5);
  state.counters["p50_us"] = frame50;
  state.counters["p99_us"] = bench::Percentile(frames, 0.99);
  state.counters["cpu_p50_us"] = bench::Percentile(cpu, 0.5);
  state.counters["cpu_p99_us"] = bench::Percentile(cpu, 0.99);
  state.counters["step_p50_us"] = step50;
  state.counters["ratio"] = step50 > 0 ? frame50 / step50 : 0;
  const double grouped50 = bench::Percentile(groupedSteps, 0.5);
  state.counters["grouped_step_p50_us"] = grouped50;
  state.counters["grouped_ratio"] = grouped50 > 0 ? frame50 / grouped50 : 0;
  state.counters["pursuers"] = play.pursuers;
  state.counters["traffic"] = play.cars;
  state.counters["colliders"] = play.engine.Service<engine::PhysicsWorld>().colliderCount();
  state.counters["engine_objects"] =
      play.engine.Service<engine::PhysicsWorld>().simulatedObjectCount();
  state.counters["bullet_objects"] = static_cast<double>(bullet.objects());
}
BENCHMARK(BM_CityScale)
    ->ArgNames({"times", "pursuers"})
    ->ArgsProduct({{1, 4, 10}, {0, 6, 24, 100}})
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
