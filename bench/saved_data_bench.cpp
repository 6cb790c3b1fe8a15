// bench-deps: profile_saved_data
// Saved game figures: what the main thread spends per save, loading, and how many file writes
// a burst of saves costs.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "profile/saved_data/saved_data_controller.h"
#include "toolkit/inventory/persitant_data_utils.h"

namespace {

namespace fs = std::filesystem;
using Ovix::MoxaToolkit::Inventory::PersitantDataUtils;

struct Session {
  Session() {
    char tmpl[] = "/tmp/downslide-bench-XXXXXX";
    dir = ::mkdtemp(tmpl);
    eng::Debug::SetStderrEnabled(false);
    world = std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dir});
    c = eng::GameObject::Create("Saved")->AddComponent<SavedDataController>();
    c->dataPath = "save.json";
  }
  ~Session() {
    world.reset();
    fs::remove_all(dir);
  }
  // A played game: 40 inventory entries, 10 skins and progress on all 13 achievements.
  void FillPlayed() {
    SavedData& d = c->SavedData();
    d.inventory.SetCount(SavedDataTUType::CURRENCY, 123456);
    d.inventory.SetCount(SavedDataTUType::LEVEL_IDX, 12);
    for (int i = 0; i < 38; ++i)
      d.inventory.SetCount(SavedDataTUType(SavedDataTUCategory::UPGRADE, "stat_" + std::to_string(i)), i % 9);
    for (int i = 0; i < 10; ++i)
      d.playerSkins.customizablesList.push_back({{"Skin" + std::to_string(i), false, i < 4}});
    d.playerSkins.currentId = "Skin3";
    d.levelsData.resize(12, LevelsData{.score = 1200, .starsCount = 2});
    for (const char* id : {"win_1", "win_10", "win_50", "perfect_10", "perfect_100", "coins_1000", "coins_100000",
                           "distance_5000", "distance_50000", "vehicles_2", "vehicles_4", "level_5", "level_30"})
      d.achievements.states.push_back({id, 7});
    c->SaveData();
    c->Flush();
  }
  std::string dir;
  std::unique_ptr<eng::World> world;
  SavedDataController* c;
};

// Main-thread cost of one save: the listeners' event, the serialisation at the end of the
// frame and the hand-over to the writer thread.
void BM_SaveRecord(benchmark::State& state) {
  Session s;
  s.FillPlayed();
  for (auto _ : state) {
    s.c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 1);
    s.c->SaveData();
    s.c->OnFrameEnd();
  }
  s.c->Flush();
  state.counters["fileWrites"] = static_cast<double>(s.c->fileWrites());
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond);

// Reading and parsing the played game's file.
void BM_LoadRecord(benchmark::State& state) {
  Session s;
  s.FillPlayed();
  const std::string path = PersitantDataUtils::GetFullPersitantPath("save.json");
  for (auto _ : state) {
    SavedData d;
    benchmark::DoNotOptimize(PersitantDataUtils::LoadFromPath(path, d));
  }
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);

// For comparison: writing the record on the calling thread (temporary file, fsync, rename,
// directory fsync), which is what every save would stall a frame for without the writer.
void BM_SaveRecordOnTheMainThread(benchmark::State& state) {
  Session s;
  s.FillPlayed();
  for (auto _ : state) PersitantDataUtils::SaveData("save.json", s.c->SavedData());
}
BENCHMARK(BM_SaveRecordOnTheMainThread)->Unit(benchmark::kMicrosecond);

// A race with 50 coin pick-ups, one per frame at 60 fps in real time: how many writes reach
// the disk (each write is two fsyncs: the file and its directory).
void BM_CoinRace50(benchmark::State& state) {
  Session s;
  s.FillPlayed();
  const int64_t before = s.c->fileWrites();
  for (auto _ : state) {
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 50; ++frame) {
      s.c->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 1);
      s.c->SaveData();
      s.world->Tick(1.0f / 60.0f);
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
    s.c->Flush();
  }
  const double writes = static_cast<double>(s.c->fileWrites() - before) / static_cast<double>(state.iterations());
  state.counters["writesPerRace"] = writes;
  state.counters["fsyncsPerRace"] = 2 * writes;
}
BENCHMARK(BM_CoinRace50)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
