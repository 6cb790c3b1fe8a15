#pragma once
#include "engine/core/component.h"

// Design-time preview of the optional elements below its node.
class CheckOptionalsHelper : public eng::Behaviour {
 public:
  // Draws them again with a fresh generator seeded from the world's generator.
  void RandomOptionals();
  // Shows every alternative of every element, inactive elements included.
  void ShowAll();
};
