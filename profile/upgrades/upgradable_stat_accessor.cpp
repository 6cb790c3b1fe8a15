/*
 * Gives gameplay code a statistic's value cheaply: the lookup by identifier and table name is
 * repeated only when the handler or its stamp differs from the last read.
 */
#include "profile/upgrades/upgradable_stat_accessor.h"

#include "engine/core/debug.h"

namespace {

const char* CategoryName(SavedDataTUCategory c) {
  switch (c) {
    case SavedDataTUCategory::CURRENCY:
      return "CURRENCY";
    case SavedDataTUCategory::SKIN:
      return "SKIN";
    case SavedDataTUCategory::BEST_SCORE_DEFAULT:
      return "BEST_SCORE_DEFAULT";
    case SavedDataTUCategory::PLAYER_LEVEL:
      return "PLAYER_LEVEL";
    case SavedDataTUCategory::UPGRADE:
      return "UPGRADE";
  }
  return "?";
}

}  // namespace

std::string TypeText(const SavedDataTUType& type) {
  return std::string("(") + CategoryName(type.type) + ", " + type.id + ")";
}

float UpgradableStatAccessor::GetValue(const LevelsHandler& handler) const {
  // The stamp alone is not enough, since two handlers could carry the same one.
  if (cachedFrom_ == &handler && cachedStamp_ == handler.stamp()) return cachedValue_;
  float value = 0.0f;
  if (const BaseLevelStatHandler* h = handler.GetLevel(type)) {
    const UpgradableStat* def = h->levelsDef.get();
    if (const UpgradableStatLevels* table = def ? def->FindTable(valueKey) : nullptr)
      value = table->GetValue(h->levelIdx);
    else
      eng::Debug::LogWarning("Stat key '" + valueKey + "' not found in " + TypeText(type));
  }
  // Failed lookups are stored too, so a missing table logs one warning per handler state rather
  // than one per read.
  cachedFrom_ = &handler;
  cachedStamp_ = handler.stamp();
  cachedValue_ = value;
  return value;
}
