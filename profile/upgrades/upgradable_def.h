#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/serial/asset.h"
#include "profile/upgrades/upgradable_stat.h"

// The upgrade configuration: the statistics always on offer and the rules of free offers.
class UpgradableDef : public eng::Asset {
 public:
  float chanceToGetFreeIncrementalUpgrade = 0.33f;            // per eligible statistic and per draw
  std::vector<eng::ObjectRef<UpgradableStat>> listStatsFixe;  // in display order
  float freeUpgradeMinDelay = 0.0f;                           // game-clock seconds after the offer timer starts
  int32_t freeUpgradeMinStatLevelIdx = 0;                     // a statistic below this level is never offered
  int32_t freeUpgradeMinPlayerLevel = 0;                      // no offers before this player level index

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("chanceToGetFreeIncrementalUpgrade", chanceToGetFreeIncrementalUpgrade);
    v("listStatsFixe", listStatsFixe);
    v("freeUpgradeMinDelay", freeUpgradeMinDelay);
    v("freeUpgradeMinStatLevelIdx", freeUpgradeMinStatLevelIdx);
    v("freeUpgradeMinPlayerLevel", freeUpgradeMinPlayerLevel);
  }
};
