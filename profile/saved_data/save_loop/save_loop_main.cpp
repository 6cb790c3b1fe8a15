// Saves the game in a loop until killed. Each record is self-consistent (the coin count, the
// best distance and the number of level results agree), so a torn or mixed file shows.
//   saved_data_save_loop <data dir>
// Prints "ready <coins>" once the record is loaded.
#include <chrono>
#include <cstdio>

#include "engine/core/core.h"
#include "profile/saved_data/saved_data_controller.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <data dir>\n", argv[0]);
    return 2;
  }
  eng::Debug::SetStderrEnabled(false);
  eng::World world(eng::WorldConfig{.dataDir = argv[1]});
  auto* c = eng::GameObject::Create("Saved")->AddComponent<SavedDataController>();
  c->dataPath = "save.json";
  c->SetMinWriteInterval(std::chrono::milliseconds(0));
  std::printf("ready %lld\n", static_cast<long long>(c->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY)));
  std::fflush(stdout);
  for (;;) {
    SavedData& d = c->SavedData();
    d.inventory.AddReward(SavedDataTUType::CURRENCY, 1);
    const int64_t coins = d.inventory.GetCount(SavedDataTUType::CURRENCY);
    d.bestScoreDist = coins;
    d.levelsData.resize(static_cast<size_t>(coins % 40), LevelsData{.score = coins, .starsCount = 3});
    c->SaveData();
    world.Tick(1.0f / 60.0f);
  }
}
