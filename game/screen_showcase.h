#pragma once
#include <string>

#include "engine/core/component.h"

class UIRootController;

// --screen NAME: after the level behind the main menu is ready, shows the interface's screen of
// that name on its own, as the root would switch to it, so a screenshot can show any screen or
// popup at any window size and language.
class ScreenShowcase : public eng::Behaviour {
 public:
  UIRootController* root = nullptr;
  std::string screen;
  int afterFrames = 30;

  void Update() override;

 private:
  int frames_ = 0;
  bool done_ = false;
};
