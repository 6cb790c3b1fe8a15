#pragma once
#include "engine/core/component.h"

// Desktop window keys: F11 switches between the window and full screen (the layout follows the
// new drawable size on the next frame).
class WindowShortcuts : public eng::Behaviour {
 public:
  void Update() override;
};
