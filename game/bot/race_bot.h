#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/types.h"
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
// casts. Between races it collects the distance coins on the end screen and buys the cheapest
// upgrades it can afford through the upgrade controller before pressing play.
class RaceBot : public eng::Behaviour {
 public:
  static constexpr int kSettleFrames = 20;  // frames a screen is shown before the bot taps it

  eng::ObjectRef<CoreController> core;
  eng::ObjectRef<AppController> app;
  eng::ObjectRef<UpgradableController> upgrades;
  eng::ObjectRef<UIRootController> uiRoot;
  AutoplayInput* finger = nullptr;  // owned by the input system
  bool buyUpgrades = true;

  // Raised once a race's coins are collected, back on the main menu.
  std::function<void(const RaceReport&)> onRaceReport;
  int racesPlayed() const { return racesPlayed_; }
  int upgradesBought() const { return upgradesBought_; }

  void Update() override;

 private:
  enum class Phase { Menu, Racing, Ended };

  void OnMenu();
  void BeginRace();
  void OnEnded();
  void Drive(PlayerMovement& m);
  void BuyUpgrades();
  // Presses on the first frame, releases on the next.
  void Tap(eng::Button* button);
  static bool Shown(const UIMenu* menu);
  static eng::Button* FindButton(UIMenu* menu);
  // Ground height under a point, or false over water and off the track.
  bool GroundAt(const eng::Vector3& p, float& y) const;
  // Heading (degrees) towards the middle of the ground seen `ahead` metres in front.
  float PisteHeading(const eng::Vector3& pos, float yaw, float ahead) const;

  Phase phase_ = Phase::Menu;
  int framesInScreen_ = 0;
  bool tapping_ = false;
  bool started_ = false;  // the race was seen running
  RaceReport current_;
  int64_t coinsAtStart_ = 0;
  float raceStart_ = 0;
  int racesPlayed_ = 0;
  int upgradesBought_ = 0;
  int groundMask_ = 0;
  int jumpWait_ = 0;
  int groundFrames_ = 0;
  int strandedFrames_ = 0;
  float pressYaw_ = 0;
  eng::Vector2 pressAt_{0, 0};
};
