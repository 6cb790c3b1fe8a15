/*
 * Reads a race's closing figures from the match and its rider, and shows them on the screen of a
 * lost race. Show passes them to the end widget with a callback to Quit, which leaves through the
 * app controller and then hides the menu.
 */
#include "ui/hud/ui_game_over.h"

#include "app/controller/app_controller.h"
#include "match/core_controller.h"
#include "race/characters/player.h"
#include "rider/movement/player_movement.h"

RaceEndFigures ReadRaceEndFigures(AppController* app) {
  RaceEndFigures f;
  CoreController* core = app ? app->coreGame.get() : nullptr;
  // Whatever is missing keeps its default: no match gives zeros and an empty reason.
  if (!core) return f;
  f.newBest = core->makeBestScore();
  if (::Player* p = core->CurrentPlayer()) {
    f.currency = p->GetCurrencyGameOver();
    f.income = p->GetIncomeValue();
    if (PlayerMovement* m = p->playerMovement.get()) {
      f.distance = m->positionZ();
      switch (m->endCause()) {
        case RaceEndCause::Water:
          f.reasonKey = "end_reason_water";
          break;
        case RaceEndCause::OutOfFuel:
          f.reasonKey = "end_reason_fuel";
          break;
        case RaceEndCause::Obstacle:
          f.reasonKey = "end_reason_obstacle";
          break;
        case RaceEndCause::None:
          break;
      }
    }
  }
  return f;
}

void UIGameOver::Show() {
  UIMenu::Show();
  const RaceEndFigures f = ReadRaceEndFigures(appController);
  if (UIScreenEnd* s = screenEnd.get()) s->ShowReason(f.reasonKey);
  if (UIScreenEnd* s = screenEnd.get())
    s->Show(false, f.newBest, f.currency, f.income, f.distance, [self = eng::ObjectRef<UIGameOver>(this)] {
      // The callback can outlive the screen, so the reference is tested first.
      if (self) self->Quit();
    });
}

void UIGameOver::Quit() {
  if (AppController* app = appController) app->Quit();
  Hide();
}
