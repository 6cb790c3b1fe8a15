#pragma once
// Half-line from origin along a unit direction.
#include "engine/math/vector3.h"

namespace eng {

struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};

  constexpr Ray() = default;
  // direction is normalised (a zero direction stays zero).
  Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(Vec3::Normalized(direction_)) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
