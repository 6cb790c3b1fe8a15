/*
 * Drives the root controller with real engine objects and checks which screens are active after
 * each event. The fixture builds an inactive match object and a UI object with five counting
 * menus, wires the references, then activates the UI. The tests invoke the match's and the
 * application's events directly, so no race has to run, and compare the active menus by name. The
 * second test destroys the UI object and invokes the match's events again.
 */
#include "ui/root/ui_root_controller.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "match/core_controller.h"
#include "match/stars_manager.h"
#include "profile/saved_data/saved_data_controller.h"
#include "race/camera/cam_controller.h"
#include "race/yields/score_controller.h"
#include "rider/skin/player_skin_def.h"
#include "toolkit/ui/ui_menus_controller.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/level_builder/static_decor.h"

// The application controller lives in a module above this one; this binary defines the type
// with only the two events the root binds to.
class AppController {
 public:
  eng::Event<> onGameExited;
  eng::Event<> onLevelCleared;
};

namespace {

using Ovix::MoxaToolkit::UI::UIMenusController;

struct CountingMenu : UIMenu {
  // Counts OnSetup calls, so a test can tell how often SetupMenus reached this menu.
  int setups = 0;
  void OnSetup() override { ++setups; }
};

struct RootFixture : ::testing::Test {
  // Declared first because members initialise in order: the world exists before the member
  // initialisers below create objects.
  eng::World world;
  // The match's events only: its object stays inactive, so it builds no race.
  eng::GameObject* matchObject = [] {
    auto* go = eng::GameObject::Create("Match");
    go->SetActive(false);
    return go;
  }();
  CoreController* core = matchObject->AddComponent<CoreController>();
  eng::GameObject* rootObject = eng::GameObject::Create("UI");
  CountingMenu *mainMenu, *coreGame, *gameOver, *victory, *settings;
  UIRootController* root = nullptr;
  UIMenusController* menus = nullptr;

  CountingMenu* Menu(const char* name) {
    auto* go = eng::GameObject::Create(name, &rootObject->transform());
    // Screens start hidden, which also makes the setup counts prove that SetupMenus reaches
    // inactive children.
    go->SetActive(false);
    return go->AddComponent<CountingMenu>();
  }
  RootFixture() {
    // Held inactive while the references are filled in: Awake subscribes through core, so core has
    // to be set before activation.
    rootObject->SetActive(false);
    mainMenu = Menu("Main");
    coreGame = Menu("CoreGame");
    gameOver = Menu("GameOver");
    victory = Menu("Victory");
    settings = Menu("Settings");
    menus = rootObject->AddComponent<UIMenusController>();
    menus->defaultMenu.Reset(mainMenu);
    root = rootObject->AddComponent<UIRootController>();
    root->core.Reset(core);
    root->mainMenu.Reset(mainMenu);
    root->coreGame.Reset(coreGame);
    root->gameOver.Reset(gameOver);
    root->victory.Reset(victory);
    rootObject->SetActive(true);
  }
  // Names of the active menus in a fixed order, separated by spaces: with the main menu and the
  // settings both active it gives "Main Settings", so an exact match also proves that nothing else
  // is open.
  std::string Shown() const {
    std::string s;
    for (UIMenu* m : {static_cast<UIMenu*>(mainMenu), static_cast<UIMenu*>(coreGame), static_cast<UIMenu*>(gameOver),
                      static_cast<UIMenu*>(victory), static_cast<UIMenu*>(settings)})
      if (m->gameObject().activeSelf()) s += (s.empty() ? "" : " ") + m->gameObject().name();
    return s;
  }
};

TEST_F(RootFixture, RaceEventsSwitchScreensAndCloseThePopupsAbove) {
  AppController app;
  root->BindApp(app);
  root->BindApp(app);  // binding again does not double the subscriptions
  EXPECT_EQ(app.onGameExited.Count(), 1u);
  for (CountingMenu* m : {mainMenu, coreGame, gameOver, victory, settings}) {
    // Two, not one: BindApp removes a subscription before adding it, but hands the controller to
    // the menus on every call.
    EXPECT_EQ(m->setups, 2);
    EXPECT_EQ(m->appController, &app);
  }
  EXPECT_EQ(Shown(), "Main");

  core->onGameStarted.Invoke();
  EXPECT_EQ(Shown(), "CoreGame");
  settings->Show();  // a popup over the race
  core->onGameOver.Invoke();
  EXPECT_EQ(Shown(), "GameOver");
  core->onRevive.Invoke();
  EXPECT_EQ(Shown(), "CoreGame") << "a revive goes back to the race";
  // The root does not subscribe to this match event, so the race screen stays.
  core->onGameWon.Invoke();
  EXPECT_EQ(Shown(), "CoreGame") << "victory follows the application's level-cleared event";
  app.onLevelCleared.Invoke();
  EXPECT_EQ(Shown(), "Victory");
  app.onGameExited.Invoke();
  EXPECT_EQ(Shown(), "Main");
  // After all the switches, the settings popup included, a single entry is left on the stack.
  EXPECT_EQ(menus->popupStack().size(), 1u);
}

TEST_F(RootFixture, ADestroyedRootLeavesTheMatchEventsHarmless) {
  // The match object is not a child of the UI root, so core outlives this call and its events can
  // still be invoked.
  eng::DestroyImmediate(rootObject);
  core->onGameStarted.Invoke();
  core->onGameOver.Invoke();
  EXPECT_EQ(core->onGameStarted.Count(), 0u);
}

}  // namespace
