/*
 * Fills one upgrade row from the controller's handler at a stored index and sends its purchases
 * back to the controller. Setup binds the row to a menu, a controller and an index, then Refresh
 * reads everything afresh, so it can be called again at any time. Buy only asks for the upgrade;
 * the answer arrives in a callback that plays the effects and has the menu refresh all its rows.
 * The row remembers the statistic and free state it last showed to decide when a free offer is
 * new.
 */
#include "ui/menus/ui_upgrade_item.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "profile/upgrades/upgradable_controller.h"
#include "toolkit/localization/localization_manager.h"
#include "ui/menus/ui_upgrade_menu.h"
#include "ui/widgets/number_separators.h"

using Ovix::MoxaToolkit::Localization::LocalizationManager;

namespace {

// The interface's own name for a statistic ("upgrade_" + its id), falling back to the
// statistic's own name when the tables have none.
std::string StatName(const UpgradableStat& stat) {
  if (const LocalizationManager* l = LocalizationManager::Instance()) {
    std::string key = "upgrade_" + stat.typeId;
    std::string text = l->Localize(key);
    // An empty text or one starting with '#' counts as a missing translation and falls through to
    // the statistic's own name.
    if (!text.empty() && text.front() != '#') return text;
  }
  return stat.GetLocalizedName();
}

std::string Localized(const char* key, const std::string& arg) {
  if (const LocalizationManager* l = LocalizationManager::Instance()) return l->LocalizeFormat(key, {arg});
  return arg;
}

}  // namespace

void UIUpgradeItem::Awake() {
  if (eng::Button* b = buyButton.get()) b->onClick += eng::Bind(this, &UIUpgradeItem::Buy);
}

void UIUpgradeItem::OnDestroy() {
  if (eng::Button* b = buyButton.get()) b->onClick -= eng::Bind(this, &UIUpgradeItem::Buy);
}

void UIUpgradeItem::Setup(UIUpgradeMenu* menu, UpgradableController* upgrades, size_t handlerIdx) {
  menu_.Reset(menu);
  upgrades_.Reset(upgrades);
  handlerIdx_ = handlerIdx;
  Refresh();
}

void UIUpgradeItem::Refresh() {
  UpgradableController* up = upgrades_.get();
  LevelsHandler* levels = up ? up->CurrentLevelsHandler() : nullptr;
  // The handlers may have been rebuilt with fewer entries since Setup, so the index is checked on
  // each use; an index out of range leaves the row as it was.
  if (!levels || handlerIdx_ >= levels->allLevelsHandlers.size()) return;
  const BaseLevelStatHandler& h = levels->allLevelsHandlers[handlerIdx_];
  const UpgradableStat* stat = h.levelsDef.get();
  if (!stat) return;
  if (auto* t = nameText.get()) t->set_text(StatName(*stat));
  // levelIdx counts from zero: index 0 reads as level 1.
  if (auto* t = levelText.get()) t->set_text(Localized("upgrade_level", std::to_string(h.levelIdx + 1)));
  if (auto* t = valueText.get()) {
    // The value is looked up under the first listed stat's name, or under the type id when the
    // list is empty.
    const std::string& key = stat->listStats.empty() ? stat->typeId : stat->listStats.front().name;
    if (stat->typeId == speedStatId && h.GetStatValue(key)) {
      // With the default ratio of 2, a value of 12.3 becomes 24.6 and is shown as 25.
      const auto shown = static_cast<int64_t>(std::lround(*h.GetStatValue(key) * speedRatio));
      const LocalizationManager* l = LocalizationManager::Instance();
      t->set_text(std::to_string(shown) + " " + (l ? l->Localize(speedUnitKey) : speedUnitKey));
    } else {
      std::string shown;
      if (!stat->formaValueButton.empty())
        Ovix::MoxaToolkit::UI::NumberSeparators::Current().Apply(h.GetFormattedValue(key), shown);
      t->set_text(shown);
    }
  }
  const bool atMax = up->IsAtMax(h);
  const bool free = !atMax && up->IsUpgradeFree(h.type);
  const bool canUpgrade = up->CanUpgrade(h);
  // A new offer on the same statistic is announced; a row that was rebuilt or reused is not.
  if (free && !free_ && shownStat_ == stat) freeOfferSfx.Play(&transform());
  // Stored only after the sound check above, which compares this refresh with the previous one.
  free_ = free;
  shownStat_ = stat;
  if (auto* c = costCounter.get()) {
    c->gameObject().SetActive(!atMax && !free);
    if (!atMax && !free) c->Init(up->GetLevelCost(h).count);
  }
  if (eng::GameObject* icon = costIcon.get()) icon->SetActive(!free);
  if (auto* t = freeText.get()) {
    t->gameObject().SetActive(free);
    if (free)
      if (const LocalizationManager* l = LocalizationManager::Instance()) t->set_text(l->Localize("upgrade_free"));
  }
  if (eng::Animator* a = anim.get()) {
    a->SetBool("CanUpgrade", canUpgrade);
    a->SetBool("Free", free);
  }
  if (auto* t = maxText.get()) {
    t->gameObject().SetActive(atMax);
    if (atMax)
      if (const LocalizationManager* l = LocalizationManager::Instance()) t->set_text(l->Localize("upgrade_max"));
  }
  // A free offer keeps the button usable even when CanUpgrade says no, because it costs no coins.
  if (eng::Button* b = buyButton.get()) b->set_interactable(canUpgrade || free);
}

void UIUpgradeItem::Buy() {
  UpgradableController* up = upgrades_.get();
  LevelsHandler* levels = up ? up->CurrentLevelsHandler() : nullptr;
  if (!levels || handlerIdx_ >= levels->allLevelsHandlers.size()) return;
  // The type is read now and handed over by itself, so the purchase doesn't depend on this index
  // still naming the same statistic later.
  const SavedDataTUType type = levels->allLevelsHandlers[handlerIdx_].type;
  eng::ObjectRef<UIUpgradeMenu> menu = menu_;
  eng::ObjectRef<UIUpgradeItem> self(this);
  // A free offer answers once its video is watched or skipped, maybe after the row is gone.
  up->TryUpgrade(type, [menu, self](bool bought) {
    // The effects come before RefreshAll, which may destroy this row or give it another statistic.
    // The menu is refreshed after a refusal too.
    if (bought && self) self->OnBought();
    if (menu) menu->RefreshAll();
  });
}

void UIUpgradeItem::OnBought() {
  if (eng::Animator* a = anim.get()) a->SetTrigger("Upgrade");
  eng::Button* b = buyButton.get();
  purchaseSfx.Play(b ? &b->transform() : &transform());
}
