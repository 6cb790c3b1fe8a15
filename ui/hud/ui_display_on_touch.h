#pragma once
#include "defs/core_def.h"
#include "engine/animation/animator.h"
#include "engine/core/reflect_refs.h"

// A hand over the pointer for screen recordings: shown while the H key is held, and with the
// definition's showHumanHand it follows the finger and shows while it presses.
class UIDisplayOnTouch : public eng::Behaviour {
 public:
  eng::ObjectRef<::CoreDef> CoreDef;
  eng::ObjectRef<eng::Animator> humanHandAnim;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("CoreDef", CoreDef);
    v("humanHandAnim", humanHandAnim);
  }

  bool isShown() const { return isShown_; }
  void OnEnable() override;
  void Update() override;

 private:
  bool isShown_ = false;
  bool enabledOnce_ = false;
};
