#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "profile/saved_data/levels_data.h"
#include "profile/saved_data/player_skins_data.h"
#include "profile/saved_data/saved_data_inventory.h"
#include "profile/saved_data/tuto_data.h"
#include "toolkit/achievements/achievements_data.h"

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
  // Checked against the achievement definitions by their tracker, which knows them.
  Ovix::MoxaToolkit::Achievements::AchievementsData achievements;

  // Far above any game, and low enough that level + 1 and the like never overflow.
  static constexpr int64_t kMaxLevelIdx = 999999;
  static constexpr int64_t kMaxUpgradeLevel = 1000000;
  // Ranks past this are worse than any board shows; it keeps rank changes far from overflow.
  static constexpr int32_t kMaxPlayerRank = 1000000;

  // Brings every loaded value back into its domain (coins and counts not negative, the level
  // and upgrade levels within their bounds, a rank from 1 to kMaxPlayerRank), one line per value changed.
  void Sanitize(std::vector<std::string>& notes);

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
    v("achievements", achievements);
  }
};
