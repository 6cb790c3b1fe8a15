/*
 * Builds a plane from three points and intersects planes with rays by solving Dot(normal, origin +
 * t * direction) + distance = 0 for t.
 */
#include "engine/math/plane.h"

#include <cmath>

namespace eng {

Plane Plane::FromPoints(const Vector3& a, const Vector3& b, const Vector3& c) {
  return Plane(Vec3::Cross(b - a, c - a), a);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
  const float along = Vec3::Dot(ray.direction, normal);
  const float toPlane = -Vec3::Dot(ray.origin, normal) - distance;
  // Tested before the division, which would blow up for a ray almost parallel to the plane.
  if (std::fabs(along) < 1e-6f) {
    enter = 0.0f;
    return false;
  }
  enter = toPlane / along;
  return enter > 0.0f;
}

}  // namespace eng
