#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/serial/asset.h"
#include "engine/ui/sprite.h"
#include "profile/saved_data/saved_data_tu_type.h"
#include "profile/upgrades/upgradable_stat_levels.h"

// One upgradable statistic: what each level costs and the value tables it feeds. Its level is
// the saved inventory count of (UPGRADE, typeId).
class UpgradableStat : public eng::Asset {
 public:
  std::string caption;                   // display name when localizationKey is empty
  std::string localizationKey;           // key of the display name
  std::string formaValueButton = "{0}";  // value on the upgrade button; empty hides it
  std::string typeId;
  eng::ObjectRef<eng::Sprite> thumb;
  eng::ObjectRef<eng::Sprite> backgorundButton;  // none keeps the button template's
  std::vector<int32_t> costs;                    // coins to leave level index i
  int32_t postCostInc = 0;                       // cost increase per level beyond the table
  int32_t maxLevel = -1;                         // number of levels; negative: unlimited
  std::vector<UpgradableStatLevels> listStats;

  // A new identifier on each read (equal by value to every other one).
  SavedDataTUType Type() const { return SavedDataTUType(SavedDataTUCategory::UPGRADE, typeId); }
  // Coins to leave level index `level`. Beyond the table the cost grows by postCostInc per
  // level, saturating at the 32-bit maximum rather than wrapping to a negative price.
  int32_t GetCostForLevel(int32_t level) const;
  std::string GetLocalizedName() const;
  // The value table called `name`, or null.
  const UpgradableStatLevels* FindTable(std::string_view name) const;

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("caption", caption);
    v("localizationKey", localizationKey);
    v("formaValueButton", formaValueButton);
    v("typeId", typeId);
    v("thumb", thumb);
    v("backgorundButton", backgorundButton);
    v("costs", costs);
    v("postCostInc", postCostInc);
    v("maxLevel", maxLevel);
    v("listStats", listStats);
  }
};
