#pragma once
#include "engine/core/component.h"

namespace Ovix::MoxaToolkit {

// Billboards: copies the main camera's world rotation every frame.
class FacingCamera : public eng::Behaviour {
 public:
  void Update() override;
};

}  // namespace Ovix::MoxaToolkit
