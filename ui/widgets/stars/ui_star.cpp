/*
 * Switches a star on or off, either as a delayed change with vibration or straight to its pose.
 * Both ways end in StopAnimAfterDelay, which disables the animator again after delayStopAnim of
 * real time.
 */
#include "ui/widgets/stars/ui_star.h"

#include "engine/core/game_object.h"
#include "toolkit/vibration/vibration_manager.h"

using Ovix::MoxaToolkit::Vibration::VibrationManager;

void UIStar::Setup(int32_t score, float ratioToMax) {
  score_ = score;
  ratioToMax_ = ratioToMax;
  // Has to come first: SetOn leaves the pose alone while a change is running.
  StopRoutines();
  SetOn(false, false);
}

void UIStar::StopRoutines() {
  StopAllCoroutines();
  changeRoutine_ = {};
  stopAnimRoutine_ = {};
}

void UIStar::SetOn(bool on, bool showNew) {
  bool previous = on_;
  on_ = on;
  if (previous != on && showNew) {
    if (isActiveAndEnabled()) {
      if (changeRoutine_.IsRunning()) StopCoroutine(changeRoutine_);
      changeRoutine_ = StartCoroutine(Change());
      return;
    }
    // An inactive row cannot play a change: the star takes its pose below.
  }
  // Change reads on_ only after its delay, so a pending one picks up the value just stored.
  if (changeRoutine_.IsRunning()) return;
  if (eng::Animator* a = anim.get()) {
    a->set_enabled(true);
    a->SetBool("On", on_);
    StopAnimAfterDelay();
  }
}

eng::Routine UIStar::Change() {
  if (delayChange > 0.0f) co_await eng::WaitForSecondsRealtime(delayChange);
  VibrationManager::Vibrate(VibrationManager::VibrationType::SMALL);
  if (eng::Animator* a = anim.get()) {
    a->set_enabled(true);
    a->SetTrigger("ShowChange");
    a->SetBool("On", on_);
  }
  changeRoutine_ = {};
  StopAnimAfterDelay();
}

void UIStar::StopAnimAfterDelay() {
  if (!isActiveAndEnabled()) return;
  // Restarts the countdown, giving the latest pose its full delay.
  if (stopAnimRoutine_.IsRunning()) StopCoroutine(stopAnimRoutine_);
  stopAnimRoutine_ = StartCoroutine(StopAnim());
}

eng::Routine UIStar::StopAnim() {
  co_await eng::WaitForSecondsRealtime(delayStopAnim);
  co_await eng::WaitForEndOfFrame{};
  if (eng::Animator* a = anim.get()) a->set_enabled(false);
}
