#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "ui/idle/ui_idle_reward_popup.h"

// Asks the idle popup every frame whether an offer is due (the popup itself is inactive while
// hidden, so it cannot ask).
class UIIdleRewardCheck : public eng::Behaviour {
 public:
  eng::ObjectRef<UIIdleRewardPopup> popup;

  void Update() override {
    if (UIIdleRewardPopup* p = popup.get()) p->CheckShow();
  }

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("popup", popup);
  }
};
