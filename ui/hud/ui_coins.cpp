/*
 * Keeps the counter's win handler attached to the currencies of one match at a time. Setup moves
 * it to the new match, OnDestroy takes it off, and core_ records which match holds it.
 */
#include "ui/hud/ui_coins.h"

#include "app/controller/app_controller.h"
#include "match/core_controller.h"

void UICoins::Setup(AppController* app) {
  // Detach before core_ is replaced, so a repeated Setup leaves no handler behind.
  if (CoreController* c = core_.get())
    c->currenciesController.onWinCurrencies -=
        eng::Bind(static_cast<UIPoppingCounter*>(this), &UIPoppingCounter::OnWinCurrency);
  UIPoppingCounter::Setup(app);
  core_.Reset(app ? app->coreGame.get() : nullptr);
  if (CoreController* c = core_.get())
    c->currenciesController.onWinCurrencies +=
        eng::Bind(static_cast<UIPoppingCounter*>(this), &UIPoppingCounter::OnWinCurrency);
}

int64_t UICoins::GetCounterValue() { return UIPoppingCounter::GetCounterValue(); }

void UICoins::OnDestroy() {
  if (CoreController* c = core_.get())
    c->currenciesController.onWinCurrencies -=
        eng::Bind(static_cast<UIPoppingCounter*>(this), &UIPoppingCounter::OnWinCurrency);
  UIPoppingCounter::OnDestroy();
}
