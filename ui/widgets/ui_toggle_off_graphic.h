#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"

namespace Ovix::MoxaToolkit::UI {

// Shows offGraphic, with everything under it (its icon), exactly while the toggle is off. A
// toggle set without notifying (settings read back at start-up) is caught up with each frame.
class UIToggleOffGraphic : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::Graphic> offGraphic;
  eng::ObjectRef<eng::Toggle> toggle;  // the one on this object when unset

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("offGraphic", offGraphic);
    v("toggle", toggle);
  }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnValueChanged(bool on);
  bool shownOn_ = true;
  bool shown_ = false;
};

}  // namespace Ovix::MoxaToolkit::UI
