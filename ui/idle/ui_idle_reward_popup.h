#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/button.h"
#include "ui/root/ui_menu.h"
#include "ui/widgets/ui_incrementable_counter.h"
#include "ui/widgets/ui_value_for_gauge_multiply.h"

class IdleController;

// The offer of the idle income on return: the coins, a collect button, and a multiply button
// that asks for a rewarded video. With a gauge, the multiply button first stops its swinging
// cursor, and the multiplier reached is the factor; without one, the conf's factor is. The game
// waits behind the popup (time scale 0); the coins are paid once it has closed.
class UIIdleRewardPopup : public UIMenu {
 public:
  using DoubleCallback = std::function<void(int32_t factor, std::function<void(bool)> done)>;

  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> currency;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> currencyBtn;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> doubleCurrencyBtn;
  eng::ObjectRef<eng::Button> collectBtn;
  eng::ObjectRef<eng::Button> doubleBtn;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIValueForGaugeMultiply> gauge;  // optional
  eng::ObjectRef<eng::GameObject> lastCoins;                             // destroyed on close when set
  float showTimeScale = 1;
  // The screen the offer waits for (the main menu): a race is never interrupted by it. None:
  // any screen.
  eng::ObjectRef<UIMenu> showOver;

  std::function<void()> collectCallback;
  DoubleCallback doubleCallback;
  bool collected = false;

  // Every frame (from UIIdleRewardCheck): shows the popup when an offer is due.
  void CheckShow();
  void ShowWithRewards(int64_t currencyWon, std::function<void()> collect, DoubleCallback multiply);
  void CollectAndQuit();
  void DoubleAndQuit();
  // The popup has closed: pays, gives the game its time back.
  void HideDone();
  bool OnBack() override;

  void Awake() override;
  void OnDestroy() override;
  void OnDisable() override;

  template <class V>
  void Reflect(V& v) {
    UIMenu::Reflect(v);
    v("currency", currency);
    v("currencyBtn", currencyBtn);
    v("doubleCurrencyBtn", doubleCurrencyBtn);
    v("collectBtn", collectBtn);
    v("doubleBtn", doubleBtn);
    v("gauge", gauge);
    v("lastCoins", lastCoins);
    v("showOver", showOver);
  }

 private:
  IdleController* Idle() const;
  void OnGaugeStopped(Ovix::MoxaToolkit::UI::UIValueForGaugeMultiply* value);
  void RunDouble(int32_t factor);
  bool shownOffer_ = false;  // between ShowWithRewards and HideDone
  bool videoRunning_ = false;
};
