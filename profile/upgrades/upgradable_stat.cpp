/*
 * Prices a statistic's levels, resolves its display name and finds its value tables.
 */
#include "profile/upgrades/upgradable_stat.h"

#include <algorithm>
#include <limits>

#include "toolkit/localization/localization_manager.h"

using Ovix::MoxaToolkit::Localization::LocalizationManager;

int32_t UpgradableStat::GetCostForLevel(int32_t level) const {
  if (costs.empty()) return 0;
  const auto n = static_cast<int32_t>(costs.size());
  level = std::max(level, 0);
  if (level < n) return costs[static_cast<size_t>(level)];
  // With costs {10, 20} and postCostInc 5, level 3 costs 20 + 5 * (3 - 2 + 1) = 30. The 64-bit sum
  // lets the clamp see the real total before it is narrowed.
  const int64_t cost = int64_t{costs.back()} + int64_t{postCostInc} * (int64_t{level} - n + 1);
  return static_cast<int32_t>(
      std::clamp<int64_t>(cost, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::string UpgradableStat::GetLocalizedName() const {
  if (localizationKey.empty()) return caption;
  if (const LocalizationManager* l = LocalizationManager::Instance()) return l->Localize(localizationKey);
  return caption;
}

const UpgradableStatLevels* UpgradableStat::FindTable(std::string_view name) const {
  for (const UpgradableStatLevels& t : listStats)
    if (t.name == name) return &t;
  return nullptr;
}
