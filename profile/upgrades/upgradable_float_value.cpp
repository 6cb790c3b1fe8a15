/*
 * Reads a statistic's number for the current level: the handler gives the index, valueKey picks
 * the table, and a negative result becomes 0.
 */
#include "profile/upgrades/upgradable_float_value.h"

#include <algorithm>

std::optional<float> UpgradableFloatValue::GetValue() {
  const BaseLevelStatHandler* h = GetHandler();
  const UpgradableStat* stat = h ? h->levelsDef.get() : nullptr;
  if (!stat) return std::nullopt;
  const UpgradableStatLevels* table =
      valueKey.empty() ? (stat->listStats.empty() ? nullptr : &stat->listStats.front()) : stat->FindTable(valueKey);
  if (!table) return std::nullopt;
  return std::max(0.0f, table->GetValue(h->levelIdx));
}
