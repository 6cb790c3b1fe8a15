#pragma once
#include "engine/core/component.h"

namespace Ovix::MoxaToolkit {

// Deactivates its object the first time it is enabled (objects that must exist in the scene
// but start hidden).
class DisableOnStart : public eng::Behaviour {
 public:
  void OnEnable() override;

 private:
  bool done_ = false;
};

}  // namespace Ovix::MoxaToolkit
