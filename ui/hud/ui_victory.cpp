/*
 * Shows the race's end figures on the end screen and hands it a callback that quits through the
 * application controller, skipped if this menu is gone.
 */
#include "ui/hud/ui_victory.h"

#include "app/controller/app_controller.h"
#include "ui/hud/ui_game_over.h"

void UIVictory::Show() {
  UIMenu::Show();
  const RaceEndFigures f = ReadRaceEndFigures(appController);
  if (UIScreenEnd* s = screenEnd.get()) s->ShowReason("");
  if (UIScreenEnd* s = screenEnd.get())
    s->Show(true, true, f.currency, f.income, f.distance, [self = eng::ObjectRef<UIVictory>(this)] {
      if (self) self->Quit();
    });
}

void UIVictory::Quit() {
  if (AppController* app = appController) app->Quit();
  Hide();
}
