#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "match/fwd.h"
#include "ui/root/ui_menu.h"
#include "ui/tuto_overlay/ui_tuto.h"

namespace Ovix::MoxaToolkit::UI {
class UIMenusController;
}

// Switches the screens when the race changes phase: main menu after a race is left, race
// screen on start and revive, game-over screen on a loss, victory screen when the application
// clears a level. Every switch also hides the popups opened over the previous screen.
//
// The match's events are subscribed at creation through `core`. The application's come in
// through BindApp, called once by whoever owns the application controller:
//   root->BindApp(*app);   // Setup on every screen, then onGameExited / onLevelCleared
class UIRootController : public eng::Behaviour {
 public:
  eng::ObjectRef<CoreController> core;
  eng::ObjectRef<UIMenu> mainMenu;
  eng::ObjectRef<UIMenu> coreGame;
  eng::ObjectRef<UIMenu> gameOver;
  eng::ObjectRef<UIMenu> victory;
  eng::ObjectRef<UITuto> uiTuto;  // the tutorial overlay, hidden at creation

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("core", core);
    v("mainMenu", mainMenu);
    v("coreGame", coreGame);
    v("gameOver", gameOver);
    v("victory", victory);
    v("uiTuto", uiTuto);
  }

  // Hands the application controller to every UIMenu below, inactive ones included.
  void SetupMenus(AppController* app);

  template <class App>
  void BindApp(App& app) {
    SetupMenus(&app);
    app.onGameExited -= eng::Bind(this, &UIRootController::OnGameExited);
    app.onGameExited += eng::Bind(this, &UIRootController::OnGameExited);
    app.onLevelCleared -= eng::Bind(this, &UIRootController::OnGameWon);
    app.onLevelCleared += eng::Bind(this, &UIRootController::OnGameWon);
  }

  void OnGameExited();
  void OnCoreGameStarted();
  void OnGameOver();
  void OnGameWon();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnRevive();
  void Switch(UIMenu* menu);
  Ovix::MoxaToolkit::UI::UIMenusController* menus() const;
};
