#pragma once
#include "engine/core/component.h"

// On the rider (or a sensor on it): sets off the trigger zones it enters, at every entry.
class TriggerMovingPlatformeHandler : public eng::Behaviour {
 public:
  void OnTriggerEnter(eng::Collider& other) override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
  }
};
