/*
 * Shows the player skins as a grid of cells and lets the player select or buy them. Show
 * subscribes to skin and inventory changes, and each change runs Refresh, which builds the cells
 * if needed and gives each its state. A tap on a cell selects an owned skin or leads through the
 * confirmation popup to Buy. Hiding keeps the cells and the subscription; OnDestroy drops the
 * latter.
 */
#include "ui/garage/ui_garage.h"

#include <algorithm>
#include <string>

#include "app/controller/app_controller.h"
#include "app/customization/player_skin_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "toolkit/localization/localization_manager.h"
#include "ui/widgets/big_number_formatter.h"
#include "ui/widgets/number_separators.h"

using Ovix::MoxaToolkit::Localization::LocalizationManager;

// Null without a controller or when its skin controller is of another type, so callers check it.
PlayerSkinController* UIGarage::Skins() const {
  AppController* app = appController;
  return app ? dynamic_cast<PlayerSkinController*>(app->PlayerSkinController()) : nullptr;
}

void UIGarage::Awake() {
  if (eng::Button* b = closeButton.get()) b->onClick += eng::Bind(this, &UIGarage::Close);
  if (eng::Button* b = openButton.get()) b->onClick += eng::Bind(this, &UIGarage::Open);
}

void UIGarage::OnDestroy() {
  // Removal needs the same object and method as the binding made in Awake.
  if (eng::Button* b = closeButton.get()) b->onClick -= eng::Bind(this, &UIGarage::Close);
  if (eng::Button* b = openButton.get()) b->onClick -= eng::Bind(this, &UIGarage::Open);
  Subscribe(false);
}

void UIGarage::OnSetup() {}

void UIGarage::Subscribe(bool on) {
  PlayerSkinController* skins = on ? Skins() : nullptr;
  // Also stops a repeated Show from adding the handlers twice.
  if (skins == subscribed_) return;
  // Unsubscribes from the remembered controller, not from the one Skins would return now.
  if (subscribed_) {
    subscribed_->onChanged.Remove(eng::Bind(this, &UIGarage::Refresh));
    if (AppController* app = appController)
      if (auto* inv = app->appInventoryController.get())
        inv->onInventoryChanged.Remove(eng::Bind(this, &UIGarage::Refresh));
  }
  subscribed_ = skins;
  if (skins) {
    skins->onChanged.Add(eng::Bind(this, &UIGarage::Refresh));
    if (AppController* app = appController)
      if (auto* inv = app->appInventoryController.get())
        inv->onInventoryChanged.Add(eng::Bind(this, &UIGarage::Refresh));
  }
}

void UIGarage::Build() {
  PlayerSkinController* skins = Skins();
  eng::RectTransform* cont = itemsCont.get();
  if (!skins || !cont || !itemPrefab) return;
  const auto defs = skins->GetDefList();
  // Refresh comes here on each change, so the cells are kept as long as their number matches the
  // definitions.
  if (items_.size() == defs.size()) return;
  for (UIGarageItem* it : items_) eng::Destroy(&it->gameObject());
  items_.clear();
  // At least one column, since the count is a divisor below.
  const int cols = std::max(columns, 1);
  // Rounds up: 7 skins in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (static_cast<int>(defs.size()) + cols - 1) / cols;
  for (size_t i = 0; i < defs.size(); ++i) {
    UIGarageItem* item = eng::Instantiate(*itemPrefab, &cont->transform());
    if (!item) continue;
    // A grid centred in the container, rows from the top.
    const int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
    // With 3 columns, a cell width of 200 and a spacing of 20, the centres lie at -220, 0 and 220.
    const float x = (static_cast<float>(c) - (static_cast<float>(cols) - 1.0f) / 2.0f) * (cellSize.x + spacing.x);
    // The sign is turned so that row 0 gets the highest position.
    const float y = ((static_cast<float>(rows) - 1.0f) / 2.0f - static_cast<float>(r)) * (cellSize.y + spacing.y);
    if (auto* rt = item->GetComponent<eng::RectTransform>()) {
      rt->set_anchorMin({0.5f, 0.5f});
      rt->set_anchorMax({0.5f, 0.5f});
      rt->set_sizeDelta(cellSize);
      rt->set_anchoredPosition({x, y});
    }
    item->Setup(defs[i]);
    item->onTap = [this](UIGarageItem& it) { Tap(it); };
    items_.push_back(item);
  }
}

void UIGarage::Refresh() {
  PlayerSkinController* skins = Skins();
  if (!skins) return;
  Build();
  PlayerSkinDef* current = skins->GetCurrent();
  for (UIGarageItem* item : items_) {
    PlayerSkinDef* d = item->Def();
    if (!d) continue;
    UIGarageItem::State s;
    s.owned = skins->IsOwned(*d);
    s.selected = d == current;
    s.available = skins->IsUnlocked(*d) && d->PriceValid();
    // An owned skin counts as affordable, as there is nothing left to pay.
    s.affordable = s.owned || skins->CanPurchase(*d);
    item->Show(s);
  }
}

void UIGarage::Tap(UIGarageItem& item) {
  PlayerSkinController* skins = Skins();
  PlayerSkinDef* def = item.Def();
  if (!skins || !def) return;
  if (skins->IsOwned(*def)) {
    // Tapping the skin already in use changes nothing.
    if (skins->GetCurrent() != def) skins->SetCurrentValue(def);
    return;
  }
  // Not enough coins (or not for sale): the red price already says so.
  if (!skins->CanPurchase(*def)) return;
  UIConfirmPopup* popup = confirmPopup.get();
  // Without a popup to ask with, the purchase goes ahead at once.
  if (!popup) {
    Buy(def);
    return;
  }
  if (eng::Text* t = confirmMessage.get()) {
    Ovix::MoxaToolkit::BigNumberFormatter::Args plain;
    plain.bigNumberMinValue = 1e15;  // the whole price, with separators
    std::string price;
    // Written as the counters write numbers in this language.
    Ovix::MoxaToolkit::UI::NumberSeparators::Current().Apply(
        Ovix::MoxaToolkit::BigNumberFormatter::FormatNumber(static_cast<double>(def->purchaseCost), plain), price);
    if (LocalizationManager* lm = LocalizationManager::Instance())
      t->text = lm->LocalizeFormat("garage_buy_message", {def->GetLocalizedName(), price});
    else
      t->text = def->name() + " " + price;
  }
  // The popup may answer after this screen or the skin has been destroyed, so the handler holds
  // references it can test instead of raw pointers.
  eng::ObjectRef<PlayerSkinDef> ref(def);
  eng::ObjectRef<UIGarage> self(this);
  popup->Show(
      [self, ref] {
        if (self && ref) self->Buy(ref.get());
      },
      [] {});
}

void UIGarage::Buy(PlayerSkinDef* def) {
  PlayerSkinController* skins = Skins();
  if (!skins || !def) return;
  // All or nothing: a refused purchase changes nothing and selects nothing.
  if (skins->Purchase(*def)) skins->SetCurrentValue(def);
  // Runs after a refusal as well, so the cells match the current coins and ownership.
  Refresh();
}

void UIGarage::Show() {
  UIMenu::Show();
  Subscribe(true);
  // Catches up on changes made before the subscription existed.
  Refresh();
  if (eng::GameObject* g = behind.get()) g->SetActive(false);
}

void UIGarage::Hide() {
  UIMenu::Hide();
  // Brings back what Show had switched off.
  if (eng::GameObject* g = behind.get()) g->SetActive(true);
}

bool UIGarage::OnBack() {
  Hide();
  return true;
}
