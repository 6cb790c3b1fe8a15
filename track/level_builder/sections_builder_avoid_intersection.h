#pragma once
#include "engine/core/component.h"

namespace eng {
class Transform;
}

// A volume of a section that no volume of another section may touch: a vertical cylinder on
// its object's world position, of radius |world scale X| and height |world scale Y|.
class SectionsBuilderAvoidIntersection : public eng::Behaviour {
 public:
  bool IsIntersecting(const eng::Transform& other) const;
};
