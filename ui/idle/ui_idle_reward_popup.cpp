/*
 * Runs an offer of idle income from the moment it is due until it is paid or put back. CheckShow
 * polls the idle controller and opens the popup with two callbacks, one that pays and one that
 * asks for a multiplied reward. Collecting marks the offer and hides the popup; the payment itself
 * runs later, from OnDisable through HideDone. The flags collected, videoRunning_ and shownOffer_
 * keep an offer from being answered twice, answered during a video or settled twice.
 */
#include "ui/idle/ui_idle_reward_popup.h"

#include <utility>

#include "app/controller/app_controller.h"
#include "app/idle/idle_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/time.h"

using Ovix::MoxaToolkit::UI::UIValueForGaugeMultiply;

// Null when there is no application controller or its idle controller is of another type, so
// callers check the result.
IdleController* UIIdleRewardPopup::Idle() const {
  const AppController* app = appController;
  return app ? dynamic_cast<IdleController*>(app->idleController.get()) : nullptr;
}

void UIIdleRewardPopup::Awake() {
  if (eng::Button* b = collectBtn.get()) b->onClick += eng::Bind(this, &UIIdleRewardPopup::CollectAndQuit);
  // With a gauge its own button is the multiply button: it stops the cursor first.
  if (UIValueForGaugeMultiply* g = gauge.get())
    g->OnStop += eng::Bind(this, &UIIdleRewardPopup::OnGaugeStopped);
  else if (eng::Button* b = doubleBtn.get())
    b->onClick += eng::Bind(this, &UIIdleRewardPopup::DoubleAndQuit);
}

void UIIdleRewardPopup::OnDestroy() {
  if (eng::Button* b = collectBtn.get()) b->onClick -= eng::Bind(this, &UIIdleRewardPopup::CollectAndQuit);
  if (UIValueForGaugeMultiply* g = gauge.get()) g->OnStop -= eng::Bind(this, &UIIdleRewardPopup::OnGaugeStopped);
  if (eng::Button* b = doubleBtn.get()) b->onClick -= eng::Bind(this, &UIIdleRewardPopup::DoubleAndQuit);
}

void UIIdleRewardPopup::CheckShow() {
  IdleController* idle = Idle();
  // An open popup is left alone, or each frame would replace its callbacks and reset its flags.
  if (gameObject().activeSelf() || !idle) return;
  // Elsewhere the offer keeps waiting (its flag stays set).
  if (const UIMenu* over = showOver.get(); over && !over->gameObject().activeInHierarchy()) return;
  if (!idle->ShouldGiveIdleRewards()) {
    idle->ResetShouldGiveIdleRewards();
    return;
  }
  const int64_t amount = idle->GetPendingIdleRewards();
  // The callbacks look the controller up when they run, so one destroyed while the popup is open
  // is skipped.
  eng::ObjectRef<IdleController> ref(idle);
  DoubleCallback multiply;
  // Left empty when multiplying is not on offer, which makes ShowWithRewards hide the multiply
  // button and the gauge.
  if (idle->CanMultiplyIdle())
    multiply = [ref](int32_t factor, std::function<void(bool)> done) {
      if (IdleController* i = ref.get())
        i->MultiplyIdleRewards(done, factor);
      else if (done)
        done(false);
    };
  ShowWithRewards(
      amount,
      [ref] {
        if (IdleController* i = ref.get()) i->ApplyPendingIdleRewards();
      },
      std::move(multiply));
}

void UIIdleRewardPopup::ShowWithRewards(int64_t currencyWon, std::function<void()> collect, DoubleCallback multiply) {
  collectCallback = std::move(collect);
  doubleCallback = std::move(multiply);
  IdleController* idle = Idle();
  const int32_t factor = idle ? idle->Conf().rewardedVideoMultiplier : 1;
  if (auto* c = currency.get()) c->Init(currencyWon);
  if (auto* c = currencyBtn.get()) c->Init(currencyWon);
  if (auto* c = doubleCurrencyBtn.get()) c->Init(factor);
  const bool canDouble = static_cast<bool>(doubleCallback) && idle && idle->CanMultiplyIdle();
  if (eng::Button* b = doubleBtn.get()) b->gameObject().SetActive(canDouble);
  if (UIValueForGaugeMultiply* g = gauge.get()) g->gameObject().SetActive(canDouble);
  collected = false;
  videoRunning_ = false;
  shownOffer_ = true;
  UIMenu::Show();
  if (UIValueForGaugeMultiply* g = gauge.get(); g && canDouble) {
    g->Setup(currencyWon);
    g->StartGauge();
  }
  // The scale is saved before the game stops: 0.5 is kept here, replaced by 0, and given back by
  // HideDone.
  showTimeScale = eng::Time::timeScale();
  eng::Time::set_timeScale(0);
}

// Pays nothing itself: collected tells HideDone to run the pay callback. A second press, or one
// during a video, is ignored.
void UIIdleRewardPopup::CollectAndQuit() {
  if (collected || videoRunning_) return;
  collected = true;
  if (IdleController* idle = Idle()) {
    AppController* app = appController;
    idle->onWinCurrenciesToShow.Invoke(static_cast<int32_t>(idle->pendingIdleRewards),
                                       app ? &app->gameObject() : nullptr);
  }
  Hide();
}

void UIIdleRewardPopup::DoubleAndQuit() {
  if (collected || videoRunning_ || !doubleCallback) return;
  const IdleController* idle = Idle();
  RunDouble(idle ? idle->Conf().rewardedVideoMultiplier : 1);
}

void UIIdleRewardPopup::OnGaugeStopped(UIValueForGaugeMultiply* value) {
  if (collected || videoRunning_ || !doubleCallback) return;
  RunDouble(value ? value->WholeMultiplier() : 1);
}

void UIIdleRewardPopup::RunDouble(int32_t factor) {
  // Set before the callback runs, since the answer can come at once: the multiply callback calls
  // done(false) directly when the idle controller is gone. Set afterwards, the flag would stay on
  // and block both buttons.
  videoRunning_ = true;
  eng::ObjectRef<UIIdleRewardPopup> self(this);
  doubleCallback(factor, [self](bool completed) {
    UIIdleRewardPopup* p = self.get();
    if (!p) return;
    // Must be cleared first, because CollectAndQuit returns early while a video is running.
    p->videoRunning_ = false;
    if (completed) {
      p->CollectAndQuit();
      return;
    }
    // Not watched: the offer stays as it was, and the gauge swings again for another try.
    if (UIValueForGaugeMultiply* g = p->gauge.get(); g && p->gameObject().activeInHierarchy()) g->StartGauge();
  });
}

// The back key collects, and is consumed even when CollectAndQuit ignores it during a video.
bool UIIdleRewardPopup::OnBack() {
  CollectAndQuit();
  return true;
}

void UIIdleRewardPopup::OnDisable() {
  UIMenu::OnDisable();
  HideDone();
}

void UIIdleRewardPopup::HideDone() {
  if (!shownOffer_) return;
  shownOffer_ = false;
  // The callbacks leave the fields before the payment runs, so an offer opened from inside it
  // would keep its own.
  std::function<void()> pay = std::move(collectCallback);
  collectCallback = nullptr;
  doubleCallback = nullptr;
  // Closed without a collect (another screen took over): nothing is paid, and the offer goes
  // back to waiting, counted again from the same stamp next time.
  if (collected) {
    if (pay) pay();
  } else if (IdleController* idle = Idle()) {
    idle->hasPending = false;
    idle->rvApplied = false;
  }
  if (eng::GameObject* coins = lastCoins.get()) eng::Destroy(coins);
  // Whoever changed the time scale while the popup was open (the window's focus pause) owns it.
  if (eng::Time::timeScale() == 0) eng::Time::set_timeScale(showTimeScale);
}
