#pragma once
#include "engine/core/component.h"

// Placeholder: decor stretched past the level's length.
class StaticDecor : public eng::Behaviour {
 public:
  float checkedLength = 0.0f;  // last length asked for
  void StartLevelCheckLenght(float length) { checkedLength = length; }
};
