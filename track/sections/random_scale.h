#pragma once
#include "engine/core/component.h"
#include "engine/math/types.h"

// Scales its object by a random factor (the world's global generator) when it first runs.
class RandomScale : public eng::Behaviour {
 public:
  eng::Vector2 minMaxScale{0.9f, 1.1f};
  bool applyToOriginalScale = true;

  void Start() override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("minMaxScale", minMaxScale);
    v("applyToOriginalScale", applyToOriginalScale);
  }
};
