#pragma once
#include <string>

#include "profile/saved_data/saved_data_tu_type.h"
#include "profile/upgrades/levels_handler.h"

// What a gameplay component reads of an upgradable statistic (the rider's maximum speed, its
// fuel, ...): the statistic's identifier and which of its value tables.
struct UpgradableStatAccessor {
  SavedDataTUType type{SavedDataTUCategory::UPGRADE};
  std::string valueKey;

  // The table's value at the statistic's current level. 0 when the statistic is not in play;
  // 0 with a warning when it has no such table. Allocates nothing on the found path.
  float GetValue(const LevelsHandler& handler) const;

  template <class V>
  void Reflect(V& v) {
    v("type", type);
    v("valueKey", valueKey);
  }
};

// "(UPGRADE, maxSpeed)": an identifier as logs show it.
std::string TypeText(const SavedDataTUType& type);
