#pragma once
#include "engine/core/component.h"
#include "engine/physics/layer_mask.h"

// Drops its object onto the ground below when it first runs (upright, or along the ground's
// normal with takeRotation); leaves it where it is when no ground is found.
class SnapObjectOnStartOnGround : public eng::Behaviour {
 public:
  eng::LayerMask groundLayer{1 << 8};
  bool takeRotation = false;

  void Start() override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("groundLayer", groundLayer);
    v("takeRotation", takeRotation);
  }
};
