// The autoplay player's run of the whole career from a fresh install, headless: how many seconds
// of game time it plays per wall second, and the process's memory after each level (it must not
// grow from level to level).
//
//   build-rel/bench/silverback_bench --benchmark_filter=AutoplayCareer
//
// Run it on its own (the filter above): the peak is the process's, and an earlier benchmark in
// the same process would count.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay/run.h"

#ifndef SB_ASSETS_DIR
#define SB_ASSETS_DIR "assets"
#endif

namespace {

void BM_AutoplayCareer(benchmark::State& state) {
  std::vector<autoplay::RunFigures> levels;
  autoplay::RunFigures run;
  for (auto _ : state) {
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() / "silverback-bench-autoplay";
    std::filesystem::remove_all(store);
    autoplay::RunOptions options;
    options.dataDir = store;
    options.assets = SB_ASSETS_DIR;
    levels.clear();
    options.figures = [&](const std::string& what, const autoplay::RunFigures& f) {
      if (what == "run")
        run = f;
      else
        levels.push_back(f);
    };
    std::ostringstream out, err;
    if (autoplay::RunAutoplay(options, out, err) != autoplay::kPlayedThrough) {
      state.SkipWithError(("the run stopped short: " + out.str() + err.str()).c_str());
      return;
    }
    std::filesystem::remove_all(store);
  }
  if (levels.empty()) return;
  state.counters["game_s"] = run.gameSeconds;
  state.counters["game_s_per_wall_s"] = run.gameSeconds / run.wallSeconds;
  state.counters["peak_MB"] = run.peakMegabytes;
  double lowest = levels.front().residentMegabytes, highest = lowest;
  for (const autoplay::RunFigures& f : levels) {
    lowest = std::min(lowest, f.residentMegabytes);
    highest = std::max(highest, f.residentMegabytes);
  }
  state.counters["rss_first_level_MB"] = levels.front().residentMegabytes;
  state.counters["rss_last_level_MB"] = levels.back().residentMegabytes;
  state.counters["rss_spread_MB"] = highest - lowest;
  // The figures after each level, for the record.
  std::string table;
  for (size_t i = 0; i < levels.size(); ++i) {
    char line[120];
    std::snprintf(line, sizeof line,
                  "level %zu: game %.1f s, wall %.2f s, rss %.1f MB, peak %.1f MB\n", i + 1,
                  levels[i].gameSeconds, levels[i].wallSeconds, levels[i].residentMegabytes,
                  levels[i].peakMegabytes);
    table += line;
  }
  std::fputs(table.c_str(), stderr);
}
BENCHMARK(BM_AutoplayCareer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
