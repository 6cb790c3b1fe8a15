#pragma once
#include "engine/core/component.h"

// The finish line of a level: a trigger volume across the piste; the rider entering it wins.
class FinishLineTrigger : public eng::Behaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
  }

  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;
};
