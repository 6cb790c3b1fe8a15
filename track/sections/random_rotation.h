#pragma once
#include "engine/core/component.h"
#include "engine/math/types.h"

// Turns its object by random Euler angles (the world's global generator) when it first runs.
class RandomRotation : public eng::Behaviour {
 public:
  bool rotationX = false;
  eng::Vector2 minMaxRotX{0.0f, 360.0f};
  bool rotationY = true;
  eng::Vector2 minMaxRotY{0.0f, 360.0f};
  bool rotationZ = false;
  eng::Vector2 minMaxRotZ{0.0f, 360.0f};
  bool addToExisting = false;

  void Start() override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("rotationX", rotationX);
    v("minMaxRotX", minMaxRotX);
    v("rotationY", rotationY);
    v("minMaxRotY", minMaxRotY);
    v("rotationZ", rotationZ);
    v("minMaxRotZ", minMaxRotZ);
    v("addToExisting", addToExisting);
  }
};
