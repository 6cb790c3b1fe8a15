#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "profile/saved_data/saved_data_tu_type.h"
#include "profile/upgrades/levels_handler.h"

// What a gameplay component reads of an upgradable statistic (the rider's maximum speed, its
// fuel, ...): the statistic's identifier and which of its value tables.
struct UpgradableStatAccessor {
  SavedDataTUType type{SavedDataTUCategory::UPGRADE};
  std::string valueKey;

  UpgradableStatAccessor() = default;
  UpgradableStatAccessor(SavedDataTUType t, std::string key) : type(std::move(t)), valueKey(std::move(key)) {}

  // The table's value at the statistic's current level. 0 when the statistic is not in play;
  // 0 with a warning when it has no such table. Looked up once, then kept until the handler
  // changes (an upgrade, a level or skin change): set type and valueKey before the first read.
  float GetValue(const LevelsHandler& handler) const;

  template <class V>
  void Reflect(V& v) {
    v("type", type);
    v("valueKey", valueKey);
  }

 private:
  mutable const LevelsHandler* cachedFrom_ = nullptr;
  mutable uint64_t cachedStamp_ = 0;
  mutable float cachedValue_ = 0.0f;
};

// "(UPGRADE, maxSpeed)": an identifier as logs show it.
std::string TypeText(const SavedDataTUType& type);
