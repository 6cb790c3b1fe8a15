#pragma once
#include <vector>

#include "engine/core/reflect_refs.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/garage/ui_garage_item.h"
#include "ui/menus/ui_confirm_popup.h"
#include "ui/root/ui_menu.h"

class PlayerSkinController;

// The vehicles: every skin with its picture, its price or "owned", the selected one marked. A tap
// on an owned vehicle selects it (the rider behind the menu changes at once); on one for sale
// that the coins reach, a confirmation, then the purchase and the selection. Opened from the main
// menu, which steps aside meanwhile (deactivated, not hidden: the menus' stack stays as it was).
class UIGarage : public UIMenu {
 public:
  eng::ObjectRef<UIGarageItem> itemPrefab;
  eng::ObjectRef<eng::RectTransform> itemsCont;
  eng::ObjectRef<UIConfirmPopup> confirmPopup;
  eng::ObjectRef<eng::Text> confirmMessage;
  eng::ObjectRef<eng::Button> closeButton;
  eng::ObjectRef<eng::Button> openButton;  // on the main menu
  eng::ObjectRef<eng::GameObject> behind;  // the main menu, put away while the garage is open
  int columns = 2;
  eng::Vector2 cellSize{460.0f, 380.0f};
  eng::Vector2 spacing{30.0f, 30.0f};

  template <class V>
  void Reflect(V& v) {
    UIMenu::Reflect(v);
    v("itemPrefab", itemPrefab);
    v("itemsCont", itemsCont);
    v("confirmPopup", confirmPopup);
    v("confirmMessage", confirmMessage);
    v("closeButton", closeButton);
    v("openButton", openButton);
    v("behind", behind);
    v("columns", columns);
    v("cellSize", cellSize);
    v("spacing", spacing);
  }

  const std::vector<UIGarageItem*>& items() const { return items_; }
  // The tap on an item, as its button calls it.
  void Tap(UIGarageItem& item);
  void Refresh();

  void OnSetup() override;
  void Show() override;
  void Hide() override;
  bool OnBack() override;
  void Awake() override;
  void OnDestroy() override;

 private:
  PlayerSkinController* Skins() const;
  void Build();
  void Subscribe(bool on);
  void Open() { Show(); }
  void Close() { Hide(); }
  void Buy(PlayerSkinDef* def);
  std::vector<UIGarageItem*> items_;
  PlayerSkinController* subscribed_ = nullptr;
};
