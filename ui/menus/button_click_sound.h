#pragma once
#include "engine/core/component.h"

// On a button or toggle: every click, and every change of the toggle (on and off alike),
// plays the scene's click sound.
class ButtonClickSound : public eng::Behaviour {
 public:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnClick();
  void OnToggle(bool) { OnClick(); }
  bool subscribed_ = false;
};
