#pragma once
#include "engine/core/component.h"

namespace Ambiance {

// Base of the components that attach their object to the theme. Start runs OnStart, which
// applies at once when autoApply is set.
class AmbianceSpecialBase : public eng::Behaviour {
 public:
  bool autoApply = true;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("autoApply", autoApply);
  }

  void Start() override { OnStart(); }
  virtual void OnStart() {
    if (autoApply) Apply();
  }
  virtual void Apply() {}
};

}  // namespace Ambiance
