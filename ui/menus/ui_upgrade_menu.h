#pragma once
#include <string>
#include <vector>

#include "engine/core/reflect_refs.h"
#include "engine/core/transform.h"
#include "profile/saved_data/fwd.h"
#include "profile/upgrades/fwd.h"
#include "ui/menus/ui_upgrade_item.h"

// The upgrade panel of the main menu: one row per statistic in play (the fixed ones, then the
// level's own, with the statistic named by upgradeTypeIdToPlaceLast after all of them),
// refreshed whenever the saved record, the upgrade levels or the free offers change.
class UIUpgradeMenu : public eng::Behaviour {
 public:
  eng::ObjectRef<UIUpgradeItem> itemPrefab;
  eng::ObjectRef<eng::Transform> itemsCont;
  std::string upgradeTypeIdToPlaceLast = "income";

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("itemPrefab", itemPrefab);
    v("itemsCont", itemsCont);
    v("upgradeTypeIdToPlaceLast", upgradeTypeIdToPlaceLast);
  }

  void Setup(SavedDataController* saved, UpgradableController* upgrades);
  void RefreshAll();
  const std::vector<eng::ObjectRef<UIUpgradeItem>>& items() const { return items_; }

  void OnEnable() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  void OnDataChanged();
  bool stale_ = false;
  eng::ObjectRef<SavedDataController> saved_;
  eng::ObjectRef<UpgradableController> upgrades_;
  std::vector<eng::ObjectRef<UIUpgradeItem>> items_;
  std::vector<size_t> order_;  // handler index of each row
};
