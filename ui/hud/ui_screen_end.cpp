/*
 * Fills the end panel and carries the player out of it. Show stores the way out and re-enables the
 * button, ClickCollect pays through the match and starts a wait, and RunCallbackAfter then runs
 * the stored function. Without an app or a match nothing is paid, but the way out still runs.
 */
#include "ui/hud/ui_screen_end.h"

#include <cstdio>
#include <utility>

#include "app/controller/app_controller.h"
#include "engine/core/game_object.h"
#include "match/core_controller.h"
#include "toolkit/localization/localization_manager.h"
#include "ui/widgets/number_separators.h"

void UIScreenEnd::Awake() {
  if (eng::Button* b = buttonClaim.get()) b->onClick += eng::Bind(this, &UIScreenEnd::ClickCollect);
}

void UIScreenEnd::OnDestroy() {
  if (eng::Button* b = buttonClaim.get()) b->onClick -= eng::Bind(this, &UIScreenEnd::ClickCollect);
}

// With no localisation manager the key itself is shown, so the line is never blank for a non-empty
// key.
void UIScreenEnd::ShowReason(const std::string& key) {
  Ovix::MoxaToolkit::UI::TextWrapper* t = reason.get();
  if (!t) return;
  t->gameObject().SetActive(!key.empty());
  if (key.empty()) return;
  const auto* loc = Ovix::MoxaToolkit::Localization::LocalizationManager::Instance();
  t->set_text(loc ? loc->Localize(key) : key);
}

void UIScreenEnd::Show(bool endLevel, bool best, int64_t currencyWin, float multIncome, int64_t distance,
                       std::function<void()> function) {
  m_Callback = std::move(function);
  if (eng::GameObject* g = endLevelObject.get()) g->SetActive(endLevel);
  if (eng::GameObject* g = bestScore.get()) g->SetActive(best);
  if (eng::Button* b = buttonClaim.get()) b->set_interactable(true);
  // Restarting from 0 before setting the target keeps a reused panel from counting on from the
  // previous race's amount.
  if (auto* c = currencyWinButton.get()) {
    c->Init(0);
    c->SetTargetValue(currencyWin);
  }
  if (auto* c = distanceRun.get()) {
    c->Init(0);
    c->SetTargetValue(distance);
  }
  if (auto* t = incomMult.get()) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "x%.1f", static_cast<double>(multIncome));
    std::string shown;
    Ovix::MoxaToolkit::UI::NumberSeparators::Current().Apply(buf, shown);  // x1,5 in French
    t->set_text(shown);
  }
}

void UIScreenEnd::ClickCollect() {
  eng::Button* b = buttonClaim.get();
  // A second press before the button shows disabled still pays nothing.
  if (b && !b->interactable()) return;
  if (b) b->set_interactable(false);
  if (AppController* app = appController)
    if (CoreController* core = app->coreGame.get()) core->WinCurrencyDistance();
  StartCoroutine(RunCallbackAfter(collectDuration));
}

eng::Routine UIScreenEnd::RunCallbackAfter(float seconds) {
  // Waits in real time, so a paused or slowed game clock does not hold the player on this screen.
  co_await eng::WaitForSecondsRealtime(seconds);
  // The function is moved out and the member cleared before the call, so the callback may call
  // Show again and store a new one without it being wiped here.
  std::function<void()> cb = std::move(m_Callback);
  m_Callback = nullptr;
  if (cb) cb();
}
