#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "profile/saved_data/saved_data_tu_type.h"
#include "ui/merge/item_merger.h"
#include "ui/merge/ui_items_merge.h"
#include "ui/root/ui_menu.h"
#include "ui/widgets/text_wrapper.h"

namespace Ovix::MoxaToolkit::UI {

// The bonus ring: every winsPerBonus won races earn one ring (kept in the save until
// played), opened from the main menu. It lays out its items; each collected item pays its
// type's coins times its multiplier, so merging (two X1 make one X3) is worth it.
class MergeBonusReward : public UIMenu {
 public:
  struct BonusItem {
    eng::ObjectRef<eng::Sprite> sprite;
    std::string type;
    int32_t mult = 1;
    int32_t count = 1;
    int32_t coinsPerUnit = 10;  // paid per unit of multiplier
    template <class V>
    void Reflect(V& v) {
      v("sprite", sprite);
      v("type", type);
      v("mult", mult);
      v("count", count);
      v("coinsPerUnit", coinsPerUnit);
    }
  };

  eng::ObjectRef<ItemMerger> merger;
  eng::ObjectRef<UIItemsMerge> screen;
  eng::ObjectRef<eng::Button> autoButton;
  eng::ObjectRef<eng::Button> collectButton;
  eng::ObjectRef<TextWrapper> paidText;  // the coins the ring has paid so far
  int32_t winsPerBonus = 3;
  std::vector<BonusItem> items;

  template <class V>
  void Reflect(V& v) {
    UIMenu::Reflect(v);
    v("merger", merger);
    v("screen", screen);
    v("autoButton", autoButton);
    v("collectButton", collectButton);
    v("paidText", paidText);
    v("winsPerBonus", winsPerBonus);
    v("items", items);
  }

  // Saved counters: wins towards the next ring, rings earned and not yet played.
  static const SavedDataTUType kWinsId;
  static const SavedDataTUType kReadyId;

  int64_t PendingBonuses() const;
  // A ring left before it was collected (its screen was closed over it): offered again, as it
  // was, until collected.
  bool Unfinished() const;
  int64_t WinsTowardsNext() const;
  // Opens the unfinished ring, else a new one when one is earned; false when there is none.
  bool StartBonus();
  int64_t paidThisRing() const { return paid_; }

  void OnSetup() override;
  void Awake() override;
  void OnDestroy() override;
  bool OnBack() override;

 private:
  void OnWin();
  void Pay(const MergeableItemData& item);
  void OnEnded();
  void OnAuto();
  void OnCollect();
  void ShowPaid();
  void Save();
  int64_t Count(const SavedDataTUType& id) const;
  void SetCount(const SavedDataTUType& id, int64_t n);
  int64_t paid_ = 0;
  eng::ObjectRef<eng::Object> appSubscribed_;
};

// The main menu's way to the bonus ring: shown while a ring is earned, opens it.
class MergeBonusButton : public eng::Behaviour {
 public:
  eng::ObjectRef<MergeBonusReward> reward;  // none: the one in the interface
  eng::ObjectRef<eng::Button> button;       // opens the ring
  eng::ObjectRef<eng::GameObject> visual;   // shown while a ring waits (not this object)
  eng::ObjectRef<TextWrapper> countText;    // how many wait, when more than one

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("reward", reward);
    v("button", button);
    v("visual", visual);
    v("countText", countText);
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnClick();
  int64_t shown_ = -1;
};

}  // namespace Ovix::MoxaToolkit::UI
