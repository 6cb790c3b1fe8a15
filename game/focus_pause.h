#pragma once
#include "engine/core/component.h"

// Pauses the game while its window is in the background, as a phone app is paused: the time
// scale drops to 0 on focus loss and comes back to what it was on return.
class FocusPause : public eng::Behaviour {
 public:
  void OnApplicationFocus(bool focus) override;
  bool paused() const { return paused_; }

 private:
  bool paused_ = false;
  float resumeScale_ = 1;
};

void RegisterFocusPause();
