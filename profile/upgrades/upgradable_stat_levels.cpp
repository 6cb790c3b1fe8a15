/*
 * Looks up a level's value, extending the table in a straight line: {1, 2} with postDelta 0.5
 * gives 0.5 * 2 + 2 = 3 at level 3.
 */
#include "profile/upgrades/upgradable_stat_levels.h"

#include <algorithm>

float UpgradableStatLevels::GetValue(int32_t level) const {
  if (levels.empty()) return 0.0f;
  const auto n = static_cast<int32_t>(levels.size());
  level = std::max(level, 0);
  if (level < n) return static_cast<float>(levels[static_cast<size_t>(level)]);
  const float v = postDelta * static_cast<float>(level - n + 1) + static_cast<float>(levels.back());
  return maxValue > 0.0f ? std::min(v, maxValue) : v;
}
