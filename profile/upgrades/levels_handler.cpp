/*
 * Keeps the handlers of all statistics in one vector, fixed ones first and the current skin's
 * after them. Rebuild and SetCurrentSkin change the set, and RefreshAll must follow to load levels
 * from the inventory. Each of them renews the stamp that tells readers to drop cached values.
 */
#include "profile/upgrades/levels_handler.h"

#include <algorithm>
#include <atomic>

namespace {
// Stamps are unique across handlers: a handler made where a dead one lived never matches what
// was read from the old one.
uint64_t NextStamp() {
  // Starts at 1, so no stamp equals the initial 0. Relaxed order suffices because only uniqueness
  // matters.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

void LevelsHandler::Touch() { stamp_ = NextStamp(); }

LevelsHandler::LevelsHandler(const UpgradableDef* coreDef) { Rebuild(coreDef); }

void LevelsHandler::Rebuild(const UpgradableDef* coreDef) {
  allLevelsHandlers.clear();
  levelsSkin.clear();
  if (coreDef) {
    for (const auto& stat : coreDef->listStatsFixe)
      if (stat) allLevelsHandlers.emplace_back(stat.get());
  }
  fixedCount_ = allLevelsHandlers.size();
  Touch();
}

void LevelsHandler::SetCurrentSkin(const UpgradableWithSkin* currentSkin) {
  Touch();
  for (const BaseLevelStatHandler& old : levelsSkin) {
    // Only among the level's entries: a fixed statistic sharing the identifier stays.
    auto first = allLevelsHandlers.begin() + static_cast<std::ptrdiff_t>(fixedCount_);
    // Removes one entry per old handler, so duplicates within a set are all cleared.
    auto it = std::find_if(first, allLevelsHandlers.end(), [&](const auto& h) { return h.type == old.type; });
    if (it != allLevelsHandlers.end()) allLevelsHandlers.erase(it);
  }
  levelsSkin.clear();
  if (!currentSkin) return;
  for (const auto& stat : currentSkin->listStats) {
    if (!stat) continue;
    allLevelsHandlers.emplace_back(stat.get());
    levelsSkin.emplace_back(stat.get());
  }
}

void LevelsHandler::RefreshAll(const UpgradableDef* coreDef, const SavedDataInventory& inventory) {
  (void)coreDef;
  for (BaseLevelStatHandler& h : allLevelsHandlers) h.Refresh(inventory);
  // Precedes the event so that listeners already see the new stamp.
  Touch();
  onRefreshed.Invoke();
}

BaseLevelStatHandler* LevelsHandler::GetLevel(const SavedDataTUType& type) {
  // Fixed statistics come first, so they win over a skin's entry with the same identifier.
  for (BaseLevelStatHandler& h : allLevelsHandlers)
    if (h.type == type) return &h;
  return nullptr;
}

const BaseLevelStatHandler* LevelsHandler::GetLevel(const SavedDataTUType& type) const {
  return const_cast<LevelsHandler*>(this)->GetLevel(type);
}
