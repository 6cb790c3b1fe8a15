#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Ovix::MoxaToolkit {

// Pauses a started game when the application goes to the background and resumes it (after an
// optional real-time countdown) on request or, with autoResume, when the application returns.
class PauseController : public eng::Behaviour {
 public:
  bool pauseInEditor = false;  // the game always runs in play mode here: kept for the content
  int resumingCountdown = 0;   // seconds; 0 or less resumes at once
  bool autoResume = false;

  eng::Event<> onGamePaused;
  eng::Event<> onGameResuming;
  eng::Event<> onGameResumed;

  float resumingTime = 0.0f;  // real time at which the countdown began

  bool Started() const { return started_; }
  bool Paused() const { return paused_; }
  bool Resuming() const { return resuming_; }

  void StartGame();
  void StopGame();
  // Only while enabled and started.
  void Pause();
  void Resume();
  // 0 once the countdown is over, else the real seconds left.
  float ResumingRemainingTime() const;

  void Update() override;
  void OnApplicationPause(bool paused) override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("pauseInEditor", pauseInEditor);
    v("resumingCountdown", resumingCountdown);
    v("autoResume", autoResume);
  }

 private:
  void DoResume();
  bool started_ = false;
  bool paused_ = false;
  bool resuming_ = false;
};

}  // namespace Ovix::MoxaToolkit
