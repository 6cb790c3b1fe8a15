#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"

class CoreController;

// Hands the first touch of the screen to whatever listens in the match's current state (the
// rider while racing): down, then move every frame it is held, then up (or cancel, when the
// system takes the touch away). A touch that starts on a button or an input blocker is the
// interface's until it ends.
class InputController : public eng::Behaviour {
 public:
  eng::ObjectRef<CoreController> core;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("core", core);
  }

  void Update() override;
  bool downValid() const { return downValid_; }

 private:
  bool downValid_ = false;
};
