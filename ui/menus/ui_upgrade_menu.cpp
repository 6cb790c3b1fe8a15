/*
 * Keeps a pool of upgrade rows matched to the current level's statistics. Setup subscribes one
 * handler, OnDataChanged, to the saved data, the upgrade controller and its current levels
 * handler, and each of these events leads to a full RefreshAll. While the panel is hidden the
 * event only marks it stale, and OnEnable then does the refresh. RefreshAll first fits the number
 * of rows, then works out the display order, then sets up each row with its handler index.
 */
#include "ui/menus/ui_upgrade_menu.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/upgrades/levels_handler.h"
#include "profile/upgrades/upgradable_controller.h"

// Works through the stored references, so it has to run while they still point at the objects that
// were subscribed to.
void UIUpgradeMenu::Unsubscribe() {
  if (SavedDataController* s = saved_.get())
    s->onStoredPlayerDataUpdated -= eng::Bind(this, &UIUpgradeMenu::OnDataChanged);
  if (UpgradableController* u = upgrades_.get()) {
    u->onUpgradesChanged -= eng::Bind(this, &UIUpgradeMenu::OnDataChanged);
    u->onFreeItemsUpdated -= eng::Bind(this, &UIUpgradeMenu::OnDataChanged);
    if (LevelsHandler* l = u->CurrentLevelsHandler()) l->onRefreshed -= eng::Bind(this, &UIUpgradeMenu::OnDataChanged);
  }
}

void UIUpgradeMenu::OnDestroy() { Unsubscribe(); }

void UIUpgradeMenu::OnEnable() {
  if (stale_) RefreshAll();
}

void UIUpgradeMenu::OnDataChanged() {
  // Hidden during a race, where every coin saves: the rows catch up when the panel shows.
  if (!gameObject().activeInHierarchy()) {
    stale_ = true;
    return;
  }
  RefreshAll();
}

void UIUpgradeMenu::Setup(SavedDataController* saved, UpgradableController* upgrades) {
  // Dropping the old subscriptions before the references are replaced lets Setup be called again
  // without OnDataChanged being bound twice.
  Unsubscribe();
  saved_.Reset(saved);
  upgrades_.Reset(upgrades);
  if (saved) saved->onStoredPlayerDataUpdated += eng::Bind(this, &UIUpgradeMenu::OnDataChanged);
  if (upgrades) {
    upgrades->onUpgradesChanged += eng::Bind(this, &UIUpgradeMenu::OnDataChanged);
    upgrades->onFreeItemsUpdated += eng::Bind(this, &UIUpgradeMenu::OnDataChanged);
    if (LevelsHandler* l = upgrades->CurrentLevelsHandler())
      l->onRefreshed += eng::Bind(this, &UIUpgradeMenu::OnDataChanged);
  }
  RefreshAll();
}

void UIUpgradeMenu::RefreshAll() {
  stale_ = false;
  UpgradableController* up = upgrades_.get();
  LevelsHandler* levels = up ? up->CurrentLevelsHandler() : nullptr;
  const size_t n = levels ? levels->allLevelsHandlers.size() : 0;
  // Without a container the rows go directly under this object.
  eng::Transform* cont = itemsCont ? itemsCont.get() : &transform();
  UIUpgradeItem* prefab = itemPrefab.get();
  // Rows are kept and reused; only a change in the number of statistics adds or removes some.
  while (items_.size() < n && prefab) {
    eng::GameObject* copy = eng::Instantiate(prefab->gameObject(), cont);
    copy->set_name("Item" + std::to_string(items_.size()));
    copy->SetActive(true);
    items_.emplace_back(copy->GetComponent<UIUpgradeItem>());
  }
  while (items_.size() > n) {
    if (UIUpgradeItem* item = items_.back().get()) eng::Destroy(&item->gameObject());
    items_.pop_back();
  }
  // Every statistic named to go last goes last, in its order (none is dropped).
  order_.clear();
  // The first pass takes the ordinary statistics and the second the ones placed last. With
  // "income" at index 1 of three, the passes give 0, 2 and then 1. An empty name matches nothing,
  // so the handlers' order stays.
  for (int last = 0; last < 2; ++last)
    for (size_t i = 0; i < n; ++i) {
      const UpgradableStat* stat = levels->allLevelsHandlers[i].levelsDef.get();
      const bool isLast = stat && !upgradeTypeIdToPlaceLast.empty() && stat->typeId == upgradeTypeIdToPlaceLast;
      if (isLast == (last == 1)) order_.push_back(i);
    }
  // Both bounds matter: without a prefab there can be fewer rows than statistics.
  for (size_t i = 0; i < items_.size() && i < order_.size(); ++i)
    if (UIUpgradeItem* item = items_[i].get()) item->Setup(this, up, order_[i]);
}
