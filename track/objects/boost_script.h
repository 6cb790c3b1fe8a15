#pragma once
#include "engine/core/component.h"

// A boost pad: the rider touching it gets the arrow boost, at every contact.
class BoostScript : public eng::Behaviour {
 public:
  void OnTriggerEnter(eng::Collider& other) override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
  }
};
