/*
 * Turns match and application events into screen changes: each event handler passes one menu to
 * Switch, which shows it and then has the UIMenusController on the same object hide the others.
 * Awake subscribes to the match through core and OnDestroy undoes it, while the application's
 * handlers are attached by BindApp.
 */
#include "ui/root/ui_root_controller.h"

#include "engine/core/game_object.h"
#include "match/core_controller.h"
#include "toolkit/ui/ui_menus_controller.h"

using Ovix::MoxaToolkit::UI::UIMenusController;

void UIRootController::Awake() {
  if (CoreController* c = core.get()) {
    c->onGameStarted += eng::Bind(this, &UIRootController::OnCoreGameStarted);
    c->onGameOver += eng::Bind(this, &UIRootController::OnGameOver);
    c->onRevive += eng::Bind(this, &UIRootController::OnRevive);
  }
  if (UITuto* tuto = uiTuto.get()) tuto->Hide();
}

void UIRootController::OnDestroy() {
  if (CoreController* c = core.get()) {
    // An equal binding, same object and same method, is what finds the entry added in Awake, so
    // these three lines must mirror the ones there.
    c->onGameStarted -= eng::Bind(this, &UIRootController::OnCoreGameStarted);
    c->onGameOver -= eng::Bind(this, &UIRootController::OnGameOver);
    c->onRevive -= eng::Bind(this, &UIRootController::OnRevive);
  }
}

void UIRootController::SetupMenus(AppController* app) {
  for (UIMenu* menu : GetComponentsInChildren<UIMenu>(true)) menu->Setup(app);
}

UIMenusController* UIRootController::menus() const { return GetComponent<UIMenusController>(); }

void UIRootController::Switch(UIMenu* menu) {
  if (menu) menu->Show();
  // Runs for a null menu too, with null as the exception.
  if (UIMenusController* m = menus()) m->HideAllExcept(menu);
}

void UIRootController::OnGameExited() { Switch(mainMenu.get()); }
void UIRootController::OnCoreGameStarted() { Switch(coreGame.get()); }
void UIRootController::OnGameOver() { Switch(gameOver.get()); }
void UIRootController::OnGameWon() { Switch(victory.get()); }
void UIRootController::OnRevive() { Switch(coreGame.get()); }
