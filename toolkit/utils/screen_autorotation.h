#pragma once
#include "engine/core/component.h"

namespace Ovix::MoxaToolkit {

// Follows the device's "auto-rotate screen" setting: whenever the application gets the focus,
// reads Android's "accelerometer_rotation" and allows or forbids rotation to every orientation
// accordingly, leaving the orientation automatic. Off when the setting cannot be read.
class ScreenAutorotation : public eng::Behaviour {
 public:
  void OnApplicationFocus(bool focused) override;
  void Apply();
};

}  // namespace Ovix::MoxaToolkit
