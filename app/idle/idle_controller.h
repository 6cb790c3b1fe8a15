#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "app/controller/app_controller.h"
#include "app/controller/idle_conf.h"
#include "app/controller/meta_controller_links.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "profile/upgrades/upgradable_float_value.h"

class IZindle;

// Coins for the time the game was away (closed or in the background), counted on the UTC wall
// clock from the saved stamp lastIdleGetTime, between the minimum and the maximum durations of
// IdleConf, at an hourly rate of the income statistic's value times coinsPerHourPerIncome.
//
// The stamp is written on every background change and at quit; a stamp the clock cannot have
// written (never set, before 1970, after now: the clock was set back) is replaced by now and
// offers nothing, so a changed clock never pays a negative or an unbounded amount.
class IdleController : public eng::Behaviour, public IIdleController {
 public:
  eng::ObjectRef<AppController> appController;
  // The rate source; when none is set, one following IdleConf.upgradableFloatTypeId is added
  // on first use (its stored field "type" cannot be written in a scene file).
  eng::ObjectRef<UpgradableFloatValue> rewardsPerHour;
  int32_t idleSpeed = 1;  // debug: multiplies the time away
  bool shouldGiveRewards = false;
  bool justStarted = true;
  eng::Event<int32_t, eng::GameObject*> onWinCurrenciesToShow;
  int64_t pendingIdleRewards = 0;
  int64_t pendingIdleTime = 0;  // UTC ticks at which the offer was frozen
  bool hasPending = false;
  bool rvApplied = false;
  bool debugPaused = false;
  // The ad door; null means the application's. Tests put their own here.
  IZindle* zindle = nullptr;

  // Start-up and after a data reset.
  void InitIdle() override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;

  // Time away in seconds as it counts: 0 for a stamp that cannot be trusted, capped at the
  // maximum.
  double IdleDurationSeconds() const;
  bool IsMinIdleDurationDone() const;
  // The coins per hour: the value of the statistic named by upgradableFloatTypeId (its first
  // table, at its current level) times coinsPerHourPerIncome; none without that statistic.
  std::optional<float> HourlyRate();
  // What the time away is worth now, 0..2^31-1.
  int64_t CurrentIdleIncome();
  bool HasRewards() { return CurrentIdleIncome() > 0; }
  bool ShouldGiveIdleRewards();
  // Freezes the offer at the current instant and amount.
  int64_t GetPendingIdleRewards();
  bool CanMultiplyIdle();
  // A rewarded video; when watched to the end the offer is multiplied by factor (the conf's
  // rewardedVideoMultiplier when factor < 1). callback gets whether it was.
  void MultiplyIdleRewards(const std::function<void(bool)>& callback, int32_t factor = 0);
  // Once per offer.
  void ApplyRVRewards(int32_t factor = 0);
  // Pays the offer once; the stamp moves to the instant the offer was frozen.
  void ApplyPendingIdleRewards();
  void SetIdleSpeed(int32_t speed) { idleSpeed = speed; }
  void ResetShouldGiveIdleRewards() { shouldGiveRewards = false; }
  void DebugAddMinIdleTime();

  const IdleConf& Conf() const;

  // Key P: goes to the background and back, as a phone would.
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("appController", appController);
    v("rewardsPerHour", rewardsPerHour);
  }

 private:
  int64_t& Stamp() const;
  bool HasRecord() const;
  void Save() const;
  // Replaces a stamp that cannot be trusted by now (logged, except a record never stamped).
  void RepairStamp();
  void StampNow();
  void StampWhenLeaving();
  IZindle* Zindle() const;
};
