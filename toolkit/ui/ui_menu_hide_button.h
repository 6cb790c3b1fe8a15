#pragma once
#include "engine/core/component.h"

namespace Ovix::MoxaToolkit::UI {

// On a button inside a menu: a click hides the nearest menu above it (a popup's close cross).
class UIMenuHideButton : public eng::Behaviour {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClick();
};

}  // namespace Ovix::MoxaToolkit::UI
