#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"

// Placeholder rider physics: once told to go, slides along +Z at a constant speed.
class PlayerMovement : public eng::Behaviour {
 public:
  float speed = 20.0f;  // units per second
  float perfectAngleThreshold = 0.0f;
  float loseAngleThreshold = 0.0f;
  float startPosZ = 0.0f;   // world z of the start
  float finishPosZ = 0.0f;  // race length along z
  float positionZ = 0.0f;   // distance travelled along z since the start
  bool moving = false;
  int goCount = 0;

  eng::Event<> onGameOver;  // out of fuel and speed

  void Go() {
    moving = true;
    ++goCount;
  }
  void Win() { moving = false; }
  void FixedUpdate() override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("speed", speed);
  }
};
