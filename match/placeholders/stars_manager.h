#pragma once
#include <cstdint>

#include "engine/core/component.h"

class CoreController;

// Placeholder: the stars of a race. With no scoring targets the maximum score stays 0.
class StarsManager : public eng::Behaviour {
 public:
  int32_t maxScore = 0;
  CoreController* core = nullptr;
  int setups = 0;

  void Setup(CoreController* c) {
    core = c;
    maxScore = 0;
    ++setups;
  }
  int32_t GetMaxScore() const { return maxScore == 0 ? 1 : maxScore; }
};
