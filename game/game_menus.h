#pragma once
#include <cstdint>
#include <string>

#include "engine/core/reflect_refs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/framework/root/ui_menu.h"

class CoreController;

// The game's own screens until the interface module's main menu and race screens take their
// slots in the scene: a play button, the distance and fuel while racing, and an end screen
// whose button pays the distance coins and leaves the race.

// The main menu: level reached, coins, and the play button that starts the race waiting behind.
class GameMainMenu : public UIMenu {
 public:
  eng::ObjectRef<eng::Button> playButton;
  eng::ObjectRef<eng::Text> levelText;
  eng::ObjectRef<eng::Text> coinsText;

  template <class V>
  void Reflect(V& v) {
    UIMenu::Reflect(v);
    v("playButton", playButton);
    v("levelText", levelText);
    v("coinsText", coinsText);
  }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void Show() override;

 private:
  void OnPlay();
  void Refresh();
  int64_t shownLevel_ = -1;
  int64_t shownCoins_ = -1;
};

// The race screen: the distance travelled, the fuel left and a way out of the race (a rider
// left with less fuel than a jump and no speed cannot move again). Reading the distance each frame is
// also what keeps the rider's positionZ current for the application's best distance.
class GameRaceScreen : public UIMenu {
 public:
  eng::ObjectRef<eng::Text> distanceText;
  eng::ObjectRef<eng::Text> fuelText;
  eng::ObjectRef<eng::Button> quitButton;  // leaves the race without its pay, back to the menu

  template <class V>
  void Reflect(V& v) {
    UIMenu::Reflect(v);
    v("distanceText", distanceText);
    v("fuelText", fuelText);
    v("quitButton", quitButton);
  }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void OnQuit();
  int32_t shownDistance_ = -1;
  int32_t shownFuel_ = -1;
};

// The game-over or victory screen: what the distance pays, and the button that collects it
// and goes back to the main menu.
class GameEndScreen : public UIMenu {
 public:
  eng::ObjectRef<eng::Button> collectButton;
  eng::ObjectRef<eng::Text> titleText;
  eng::ObjectRef<eng::Text> rewardText;
  std::string title;

  template <class V>
  void Reflect(V& v) {
    UIMenu::Reflect(v);
    v("collectButton", collectButton);
    v("titleText", titleText);
    v("rewardText", rewardText);
    v("title", title);
  }

  void Awake() override;
  void OnDestroy() override;
  void Show() override;

 private:
  void OnCollect();
  bool collected_ = false;
};

void RegisterGameMenus();
