#pragma once
#include <optional>
#include <string>

#include "profile/upgrades/upgradable_value.h"

// A statistic's value as a rate: the idle income's coins per hour, the score of a scoring
// target.
class UpgradableFloatValue : public UpgradableValue {
 public:
  std::string valueKey;  // the value table; empty: the statistic's first table

  // The table's value at the current level, never negative; none while the statistic is not
  // in play or has no such table.
  std::optional<float> GetValue();

  template <class V>
  void Reflect(V& v) {
    UpgradableValue::Reflect(v);
    v("valueKey", valueKey);
  }
};
