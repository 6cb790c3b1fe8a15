#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "profile/saved_data/saved_data_inventory.h"
#include "profile/saved_data/saved_data_tu_type.h"
#include "profile/upgrades/base_level_stat_handler.h"
#include "profile/upgrades/upgradable_def.h"
#include "profile/upgrades/upgradable_with_skin.h"

// The live levels of every statistic in play: the fixed ones in order, then the current
// level's own set. Pointers to handlers are valid until the next SetCurrentSkin or Rebuild.
class LevelsHandler {
 public:
  std::vector<BaseLevelStatHandler> allLevelsHandlers;
  // One more handler per statistic of the current level's set: which entries to remove when
  // the set changes.
  std::vector<BaseLevelStatHandler> levelsSkin;
  eng::Event<> onRefreshed;

  explicit LevelsHandler(const UpgradableDef* coreDef);

  // Back to the fixed statistics only, keeping the subscribers of onRefreshed.
  void Rebuild(const UpgradableDef* coreDef);
  // Replaces the level's own statistics; the new handlers read level 0 until RefreshAll.
  void SetCurrentSkin(const UpgradableWithSkin* currentSkin);
  void RefreshAll(const UpgradableDef* coreDef, const SavedDataInventory& inventory);
  // The first handler of that identifier, or null.
  BaseLevelStatHandler* GetLevel(const SavedDataTUType& type);
  const BaseLevelStatHandler* GetLevel(const SavedDataTUType& type) const;
  // The handlers of the fixed statistics: the first entries of allLevelsHandlers.
  size_t FixedCount() const { return fixedCount_; }
  // Changes on every Rebuild, SetCurrentSkin and RefreshAll, and differs between handlers, so
  // a value read through the handler can be kept until it changes.
  uint64_t stamp() const { return stamp_; }

 private:
  void Touch();
  size_t fixedCount_ = 0;
  uint64_t stamp_ = 0;
};
