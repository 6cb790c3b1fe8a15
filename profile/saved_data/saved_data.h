#pragma once
#include <cstdint>
#include <vector>

#include "profile/saved_data/levels_data.h"
#include "profile/saved_data/player_skins_data.h"
#include "profile/saved_data/saved_data_inventory.h"
#include "profile/saved_data/tuto_data.h"

// All of the player's progress: one JSON file, members in this order.
struct SavedData {
  SavedDataInventory inventory;
  std::vector<LevelsData> levelsData;  // by level index
  int64_t bestScoreDist = 0;           // in the highest level reached
  PlayerSkinsData playerSkins;
  bool vibrationEnabled = true;
  bool audioEnabled = true;
  bool musicEnabled = true;
  int64_t lastIdleGetTime = 0;  // UTC, 100 ns ticks since 0001-01-01
  int32_t playerRank = 5000;
  TutoData tutoData;

  template <class V>
  void Reflect(V& v) {
    v("inventory", inventory);
    v("levelsData", levelsData);
    v("bestScoreDist", bestScoreDist);
    v("playerSkins", playerSkins);
    v("vibrationEnabled", vibrationEnabled);
    v("audioEnabled", audioEnabled);
    v("musicEnabled", musicEnabled);
    v("lastIdleGetTime", lastIdleGetTime);
    v("playerRank", playerRank);
    v("tutoData", tutoData);
  }
};
