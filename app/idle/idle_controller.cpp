#include "app/idle/idle_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/platform/clock.h"
#include "engine/platform/date_time.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/zindle/meta_zindle.h"

namespace {
constexpr int64_t kMaxPayout = std::numeric_limits<int32_t>::max();  // paid as a 32-bit count
const IdleConf kDefaultConf{};
int64_t Now() { return eng::Clock::UtcNowTicks(); }
}  // namespace

const IdleConf& IdleController::Conf() const {
  const AppController* app = appController.get();
  const MetaDef* def = app ? app->metaDef.get() : nullptr;
  return def ? def->idleConf : kDefaultConf;
}

IZindle* IdleController::Zindle() const {
  if (zindle) return zindle;
  const AppController* app = appController.get();
  if (app && app->zindle) return app->zindle;
  return MetaZindle::Instance();
}

bool IdleController::HasRecord() const {
  const AppController* app = appController.get();
  return app && app->savedDataController;
}

// Only called after HasRecord().
int64_t& IdleController::Stamp() const { return appController->savedDataController->SavedData().lastIdleGetTime; }

void IdleController::Save() const {
  if (HasRecord()) appController->savedDataController->SaveData();
}

void IdleController::StampNow() {
  if (!HasRecord()) return;
  Stamp() = Now();
  Save();
}

// Going away within a minute of the last stamp moves it by less than income can notice: no
// write then (a launch that quits at once keeps one write, and the backup the record before).
void IdleController::StampWhenLeaving() {
  if (!HasRecord()) return;
  constexpr int64_t kMinute = 60LL * 10'000'000;  // in 100 ns ticks
  const int64_t since = Now() - Stamp();
  if (since >= 0 && since < kMinute) return;
  StampNow();
}

void IdleController::RepairStamp() {
  if (!HasRecord()) return;
  const int64_t stamp = Stamp();
  const int64_t now = Now();
  if (stamp == 0) {  // a record that was never stamped: the clock starts now
    StampNow();
    return;
  }
  const char* why = nullptr;
  if (stamp < eng::kUnixEpochTicks || stamp > eng::kMaxTicks)
    why = "is out of range";
  else if (stamp > now)
    why = "is after the current time (the clock was set back)";
  if (!why) return;
  eng::Debug::LogWarning("Idle income: lastIdleGetTime " + std::to_string(stamp) + " (" + eng::FormatIso8601(stamp) +
                             ") " + why + "; counting from now, " + eng::FormatIso8601(now),
                         this);
  StampNow();
}

double IdleController::IdleDurationSeconds() const {
  if (!HasRecord() || idleSpeed <= 0) return 0;
  const int64_t stamp = Stamp();
  const int64_t now = Now();
  if (stamp < eng::kUnixEpochTicks || stamp > eng::kMaxTicks || stamp > now) return 0;
  const double away = eng::TicksToSeconds(now - stamp) * idleSpeed;
  const double cap = Conf().maxIdleDurationSeconds;
  return std::max(0.0, cap >= 0 ? std::min(away, cap) : away);
}

bool IdleController::IsMinIdleDurationDone() const {
  const double d = IdleDurationSeconds();
  return d > 0 && d >= Conf().minIdleDurationSeconds;
}

std::optional<float> IdleController::HourlyRate() {
  if (!rewardsPerHour && !Conf().upgradableFloatTypeId.empty()) {
    auto* made = gameObject().AddComponent<UpgradableFloatValue>();
    made->type = Conf().upgradableFloatTypeId;
    rewardsPerHour = made;
  }
  UpgradableFloatValue* source = rewardsPerHour.get();
  std::optional<float> value = source ? source->GetValue() : std::nullopt;
  if (!value) return std::nullopt;
  const float rate = *value * Conf().coinsPerHourPerIncome;
  return std::isfinite(rate) ? std::max(0.0f, rate) : 0.0f;
}

int64_t IdleController::CurrentIdleIncome() {
  const std::optional<float> rate = HourlyRate();
  if (!rate) return 0;
  const float coins = *rate * static_cast<float>(IdleDurationSeconds() / 3600.0);
  if (!(coins > 0)) return 0;
  return coins >= static_cast<float>(kMaxPayout) ? kMaxPayout : static_cast<int64_t>(coins);
}

bool IdleController::ShouldGiveIdleRewards() {
  return shouldGiveRewards && IsMinIdleDurationDone() && CurrentIdleIncome() > 0;
}

void IdleController::InitIdle() {
  // A data reset may come with an offer on screen; it is dropped with the old record.
  hasPending = false;
  rvApplied = false;
  RepairStamp();
  if (justStarted && IsMinIdleDurationDone()) shouldGiveRewards = true;
  justStarted = false;
}

void IdleController::OnApplicationPause(bool pause) {
  if (pause) {
    // With an offer on screen the stamp stays where the offer counts from: if the game is
    // killed in the background, the next launch offers that time again instead of losing it.
    if (!hasPending) StampWhenLeaving();
    return;
  }
  RepairStamp();
  if (!hasPending && IsMinIdleDurationDone() && CurrentIdleIncome() > 0) shouldGiveRewards = true;
}

// Closing the game is going away too (a desktop window closes without a background change).
void IdleController::OnApplicationQuit() {
  if (!hasPending) StampWhenLeaving();
}

int64_t IdleController::GetPendingIdleRewards() {
  pendingIdleTime = Now();
  pendingIdleRewards = CurrentIdleIncome();
  hasPending = true;
  rvApplied = false;
  shouldGiveRewards = false;
  return pendingIdleRewards;
}

bool IdleController::CanMultiplyIdle() {
  IZindle* z = Zindle();
  return z && z->IsRewardedVideoAvailable();
}

void IdleController::MultiplyIdleRewards(const std::function<void(bool)>& callback, int32_t factor) {
  IZindle* z = Zindle();
  if (!z || !hasPending) {
    if (callback) callback(false);
    return;
  }
  eng::ObjectRef<IdleController> self(this);
  z->ShowRewardedVideo(
      [self, callback, factor](bool completed) {
        if (completed && self) self->ApplyRVRewards(factor);
        if (callback) callback(completed);
      },
      "idle_income");
}

void IdleController::ApplyRVRewards(int32_t factor) {
  if (!hasPending || rvApplied) return;
  const int64_t f = std::max<int64_t>(1, factor >= 1 ? factor : Conf().rewardedVideoMultiplier);
  pendingIdleRewards = pendingIdleRewards > kMaxPayout / f ? kMaxPayout : pendingIdleRewards * f;
  rvApplied = true;
}

void IdleController::ApplyPendingIdleRewards() {
  if (!hasPending) return;
  hasPending = false;
  rvApplied = false;
  if (!HasRecord()) return;
  Stamp() = pendingIdleTime;
  const auto coins = static_cast<int32_t>(std::clamp<int64_t>(pendingIdleRewards, 0, kMaxPayout));
  eng::GameObject* origin = &appController->gameObject();
  if (AppInventoryController* inv = appController->appInventoryController.get())
    inv->OnWinCurrency(coins, origin);  // writes the record
  else
    Save();
}

void IdleController::DebugAddMinIdleTime() {
  if (!HasRecord()) return;
  Stamp() -= eng::SecondsToTicks(Conf().minIdleDurationSeconds);
  Save();
}

void IdleController::Update() {
  if (!eng::Input::GetKeyDown(eng::KeyCode::P)) return;
  debugPaused = !debugPaused;
  OnApplicationPause(debugPaused);
}
