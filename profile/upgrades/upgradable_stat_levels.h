#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One named value table of a statistic ("maxSpeed", "fuel", ...): a value per level index, then
// a linear extrapolation beyond the table, optionally capped.
struct UpgradableStatLevels {
  std::string name;
  std::vector<int32_t> levels;
  float postDelta = 0.0f;  // increase per level beyond the table
  float maxValue = -1.0f;  // a positive value caps the extrapolated values

  // 0 for an empty table. A negative index (a damaged save) reads the first entry.
  float GetValue(int32_t level) const;

  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("levels", levels);
    v("postDelta", postDelta);
    v("maxValue", maxValue);
  }
};
