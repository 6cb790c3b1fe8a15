/*
 * Moves a started game between running, paused and counting down to resume. The game still counts
 * as paused during the countdown, until Update sees it expire and DoResume ends it.
 */
#include "toolkit/utils/pause_controller.h"

#include "engine/core/time.h"

namespace Ovix::MoxaToolkit {

void PauseController::StartGame() {
  started_ = true;
  paused_ = false;
  resuming_ = false;
}

void PauseController::StopGame() {
  started_ = false;
  paused_ = false;
  resuming_ = false;
}

void PauseController::OnApplicationPause(bool paused) {
  if (paused) {
    if (started_ && !paused_) Pause();
  } else if (started_ && paused_ && autoResume) {
    Resume();
  }
}

void PauseController::Pause() {
  if (!enabled() || !started_) return;
  // Pausing during a countdown cancels it, as Update acts only while resuming_ is set.
  resuming_ = false;
  // Listeners run before the flag changes, so they still read Paused() as false; in DoResume they
  // still read it as true.
  onGamePaused.Invoke();
  paused_ = true;
}

void PauseController::Resume() {
  if (resumingCountdown <= 0) {
    DoResume();
    return;
  }
  resuming_ = true;
  onGameResuming.Invoke();
  resumingTime = eng::Time::realtimeSinceStartup();
}

void PauseController::DoResume() {
  resuming_ = false;
  onGameResumed.Invoke();
  paused_ = false;
}

float PauseController::ResumingRemainingTime() const {
  const float elapsed = eng::Time::realtimeSinceStartup() - resumingTime;
  const float left = static_cast<float>(resumingCountdown) - elapsed;
  return left > 0.0f ? left : 0.0f;
}

void PauseController::Update() {
  // The comparison is strict: with a countdown of 3, exactly 3.0 s still waits.
  if (resuming_ && eng::Time::realtimeSinceStartup() - resumingTime > static_cast<float>(resumingCountdown)) DoResume();
}

}  // namespace Ovix::MoxaToolkit
