#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/types.h"
#include "game/bot/piste_sight.h"
#include "game/bot/race_report.h"

class AppController;
class AutoplayInput;
class CoreController;
class PlayerMovement;
class UIMenu;
class UIRootController;
class UpgradableController;

namespace eng {
class Button;
}

// The autoplay bot. It plays only through its finger (AutoplayInput, the same touch path as a
// player's) and decides from what a player sees: the screens shown, the buttons on them, and on
// the piste the rider's height, heading, speed and fuel and the ground ahead, probed by ray
// casts (PisteSight). Between races it collects the distance coins on the end screen and buys
// the cheapest upgrades it can afford through the upgrade controller before pressing play.
namespace Ovix::MoxaToolkit::UI {
class MergeBonusReward;
class MergeBonusButton;
}  // namespace Ovix::MoxaToolkit::UI

class RaceBot : public eng::Behaviour {
 public:
  static constexpr int kSettleFrames = 20;  // frames a screen is shown before the bot taps it

  eng::ObjectRef<CoreController> core;
  eng::ObjectRef<AppController> app;
  eng::ObjectRef<UpgradableController> upgrades;
  eng::ObjectRef<UIRootController> uiRoot;
  // Popups that may open over the screens (the idle income's offer): answered with their main
  // button before anything else.
  std::vector<eng::ObjectRef<UIMenu>> popups;
  AutoplayInput* finger = nullptr;  // owned by the input system
  bool buyUpgrades = true;

  // Raised once a race's coins are collected, back on the main menu.
  std::function<void(const RaceReport&)> onRaceReport;
  int racesPlayed() const { return racesPlayed_; }
  int upgradesBought() const { return upgradesBought_; }

  void Update() override;

 private:
  enum class Phase { Menu, Racing, Ended };
  // Where a flight from here would come down.
  struct Landing {
    bool onGround = false;  // false: in the water or past what is seen
    bool perfect = false;
    bool bad = false;
    float time = 0;
    float at = 0;  // metres ahead along the piste
  };

  void OnMenu();
  // An earned bonus ring is opened from the main menu and collected; true while it takes the
  // bot's taps.
  bool OnBonusRing();
  void BeginRace();
  void WatchRider(PlayerMovement& m);
  void OnEnded();
  void Drive(PlayerMovement& m);
  void BuyUpgrades();
  // Presses on the first frame, releases on the next.
  void Tap(eng::Button* button);
  static bool Shown(const UIMenu* menu);
  static eng::Button* FindButton(UIMenu* menu);
  Landing Fly(const PlayerMovement& m, const eng::Vector3& pos, float vy, bool dive) const;
  void Press(float wantYaw, float maxTurn, float span);
  void Steer(float wantYaw, float maxTurn, float span);
  void Release();

  Phase phase_ = Phase::Menu;
  int framesInScreen_ = 0;
  int framesInPopup_ = 0;
  int64_t spentInMenu_ = 0;
  int framesInRing_ = 0;
  bool bonusSearched_ = false;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::MergeBonusReward> bonusRing_;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::MergeBonusButton> bonusButton_;
  bool tapping_ = false;
  bool started_ = false;  // the race was seen running
  RaceReport current_;
  int64_t coinsAtStart_ = 0;
  float raceStart_ = 0;
  int racesPlayed_ = 0;
  int upgradesBought_ = 0;
  int groundMask_ = 0;
  int strandedFrames_ = 0;
  const PlayerMovement* watched_ = nullptr;
  PisteSight sight_;
  std::vector<float> headingOffs_;
  // The finger: where it went down, the heading it meant then, and the heading it means now.
  eng::Vector2 pressAt_{0, 0};
  float pressAim_ = 0;
  float aimYaw_ = 0;
  bool aimKnown_ = false;
  int downFrames_ = 0;
  int stillFrames_ = 0;  // frames since the finger last moved
  float lastYaw_ = 0;
  float yawRate_ = 0;
  int afterJump_ = 0;
  // Consecutive losses on one layout, and the race before.
  int retry_ = 0;
  int64_t lastLevel_ = -1;
  int32_t lastSeed_ = 0;
  std::string lastResult_;  // frames since a release that jumped, while the rider leaves the ground
};
