/*
 * Turns a saved upgrade count into a statistic's value and its display text. Refresh must run
 * first to copy the count into levelIdx; the getters then look up a table by key and read it at
 * that index.
 */
#include "profile/upgrades/base_level_stat_handler.h"

#include <algorithm>
#include <cstdio>
#include <limits>

BaseLevelStatHandler::BaseLevelStatHandler(UpgradableStat* def)
    : levelsDef(def), type(def ? def->Type() : SavedDataTUType(SavedDataTUCategory::UPGRADE)) {}

void BaseLevelStatHandler::Refresh(const SavedDataInventory& inventory) {
  const int64_t count = inventory.GetCount(type);
  // Saturates instead of wrapping: a count of 3000000000 becomes 2147483647, not a negative index.
  levelIdx = static_cast<int32_t>(
      std::clamp<int64_t>(count, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::optional<float> BaseLevelStatHandler::GetStatValue(std::string_view key) const {
  const UpgradableStat* def = levelsDef.get();
  const UpgradableStatLevels* table = def ? def->FindTable(key) : nullptr;
  if (!table) return std::nullopt;
  return table->GetValue(levelIdx);
}

std::string BaseLevelStatHandler::GetFormattedValue(std::string_view key) const {
  const std::optional<float> v = GetStatValue(key);
  if (!v) return "-";
  return FormatStatValue(levelsDef->formaValueButton, *v);
}

std::string FormatStatValue(std::string_view format, float value) {
  char number[32];
  std::snprintf(number, sizeof number, "%.7g", static_cast<double>(value));
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    // Each match skips its remaining characters, so inserted text is not scanned again: "x{0}"
    // with 2.5 gives "x2.5", and "{{0}}" gives "{0}".
    if (format.compare(i, 3, "{0}") == 0) {
      out += number;
      i += 2;
    } else if (format.compare(i, 2, "{{") == 0 || format.compare(i, 2, "}}") == 0) {
      out += format[i];
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}
