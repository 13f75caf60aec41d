#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/settings/settings_store.h"
#include "game/progress/preferences.h"

namespace {

// A settings store in a directory of its own, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    store_.emplace(dir_ / "settings.db", log_);
    // A store of realistic size: the progress keys plus what the other subsystems keep.
    silverback::Preferences::Instance(*store_).Score(1000);
    for (int i = 0; i < 40; ++i)
      store_->SetInt("key" + std::to_string(i), i);
    store_->Save();
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }
  engine::SettingsStore& store() { return *store_; }

 private:
  std::filesystem::path dir_;
  engine::Log log_;
  std::optional<engine::SettingsStore> store_;
};

void BM_PreferencesInstance(benchmark::State& state) {
  BenchStore bench;
  for (auto _ : state)
    benchmark::DoNotOptimize(silverback::Preferences::Instance(bench.store()));
}
BENCHMARK(BM_PreferencesInstance);

// What a button press costs: a fresh record, then one setter writing the ten keys back.
void BM_PreferencesSetter(benchmark::State& state) {
  BenchStore bench;
  std::int32_t score = 0;
  for (auto _ : state)
    silverback::Preferences::Instance(bench.store()).Score(++score);
}
BENCHMARK(BM_PreferencesSetter);

// What a scene load adds once progress changed: the setter, then the store's Save to disk.
void BM_PreferencesSetterThenSave(benchmark::State& state) {
  BenchStore bench;
  std::int32_t score = 0;
  for (auto _ : state) {
    silverback::Preferences::Instance(bench.store()).Score(++score);
    benchmark::DoNotOptimize(bench.store().Save());
  }
}
BENCHMARK(BM_PreferencesSetterThenSave)->Unit(benchmark::kMicrosecond);

}  // namespace
