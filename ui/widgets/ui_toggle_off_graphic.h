#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"

namespace Ovix::MoxaToolkit::UI {

// Shows offGraphic exactly while the toggle is off (a crossed-out speaker under the speaker).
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
  void OnDestroy() override;

 private:
  void OnValueChanged(bool on);
};

}  // namespace Ovix::MoxaToolkit::UI
