// bench-deps: engine_core
// Prefs figures: the cost a caller pays for one Set, and a frame that flushes one change.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/core.h"

using namespace eng;

namespace {
struct BenchDir {
  std::filesystem::path path;
  BenchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "ds-prefs-bench-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// One Set through the static front, as game code calls it.
void BM_PrefsSetInt(benchmark::State& state) {
  BenchDir dir;
  World w(WorldConfig{.dataDir = dir.path.string()});
  for (int i = 0; i < 16; ++i) Prefs::SetInt("key" + std::to_string(i), i);
  const std::string key = "key7";
  int v = 0;
  for (auto _ : state) Prefs::SetInt(key, ++v);
}
BENCHMARK(BM_PrefsSetInt);

void BM_PrefsSetString(benchmark::State& state) {
  BenchDir dir;
  World w(WorldConfig{.dataDir = dir.path.string()});
  const std::string key = "name";
  std::string a = "rider-one", b = "rider-two";
  bool flip = false;
  for (auto _ : state) Prefs::SetString(key, (flip = !flip) ? a : b);
}
BENCHMARK(BM_PrefsSetString);

// A headless frame in which one value changed: the end-of-frame write included.
void BM_PrefsSetAndFrame(benchmark::State& state) {
  BenchDir dir;
  World w(WorldConfig{.dataDir = dir.path.string()});
  for (int i = 0; i < 16; ++i) Prefs::SetInt("key" + std::to_string(i), i);
  int v = 0;
  for (auto _ : state) {
    Prefs::SetInt("key7", ++v);
    w.Tick(1.0f / 60.0f);
  }
}
BENCHMARK(BM_PrefsSetAndFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
