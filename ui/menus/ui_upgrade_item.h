#pragma once
#include <cstddef>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/button.h"
#include "toolkit/audio/sfx.h"
#include "ui/widgets/text_wrapper.h"
#include "ui/widgets/ui_incrementable_counter.h"

class UIUpgradeMenu;
class UpgradableController;

// One row of the upgrade panel: the statistic's name, level and value, its price on the buy
// button, "MAX" once the tables end. A statistic offered for free shows "FREE" instead of its
// price and can always be taken (the price is a rewarded video, not coins). The row names its
// statistic by index into the controller's handlers, which are rebuilt when the level's set
// changes.
class UIUpgradeItem : public eng::Behaviour {
 public:
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> nameText;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> levelText;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> valueText;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> costCounter;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> maxText;
  eng::ObjectRef<eng::Button> buyButton;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> freeText;  // shown instead of the price on a free offer
  eng::ObjectRef<eng::GameObject> costIcon;                     // the coin beside the price, hidden then
  // Bools "CanUpgrade" and "Free", trigger "Upgrade" after each purchase (optional).
  eng::ObjectRef<eng::Animator> anim;
  Ovix::MoxaToolkit::SFX purchaseSfx;   // after each purchase, free or paid
  Ovix::MoxaToolkit::SFX freeOfferSfx;  // when a free offer appears on the row
  // The speed statistic reads in the speedometer's unit: its value times speedRatio (the race
  // panel's ratioMulti), then the unit's localised name.
  std::string speedStatId = "maxSpeed";
  float speedRatio = 2.0f;
  std::string speedUnitKey = "hud_speed_unit";

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("nameText", nameText);
    v("levelText", levelText);
    v("valueText", valueText);
    v("costCounter", costCounter);
    v("maxText", maxText);
    v("buyButton", buyButton);
    v("freeText", freeText);
    v("costIcon", costIcon);
    v("anim", anim);
    v("purchaseSfx", purchaseSfx);
    v("freeOfferSfx", freeOfferSfx);
    v("speedStatId", speedStatId);
    v("speedRatio", speedRatio);
    v("speedUnitKey", speedUnitKey);
  }

  void Setup(UIUpgradeMenu* menu, UpgradableController* upgrades, size_t handlerIdx);
  void Refresh();
  void Buy();
  size_t handlerIdx() const { return handlerIdx_; }
  bool shownFree() const { return free_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  eng::ObjectRef<UIUpgradeMenu> menu_;
  eng::ObjectRef<UpgradableController> upgrades_;
  void OnBought();
  size_t handlerIdx_ = 0;
  bool free_ = false;
  const void* shownStat_ = nullptr;  // the statistic the row showed last, to tell a new offer from a new row
  std::string line_;
};
