#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "profile/saved_data/saved_data_inventory.h"
#include "profile/saved_data/saved_data_tu_type.h"
#include "profile/upgrades/upgradable_stat.h"

// One statistic's live state: its definition and the level index read from the inventory.
class BaseLevelStatHandler {
 public:
  eng::ObjectRef<UpgradableStat> levelsDef;
  SavedDataTUType type;  // built once from typeId
  int32_t levelIdx = 0;

  explicit BaseLevelStatHandler(UpgradableStat* def);

  void Refresh(const SavedDataInventory& inventory);
  // The value of the table called `key` at levelIdx; none without such a table.
  std::optional<float> GetStatValue(std::string_view key) const;
  // "-" without such a table, else formaValueButton filled with the value.
  std::string GetFormattedValue(std::string_view key) const;
};

// Fills every "{0}" of format with value in its shortest form ("25", "2.5"); "{{" and "}}" are
// literal braces.
std::string FormatStatValue(std::string_view format, float value);
