#pragma once
// Plane of points p with Dot(normal, p) + distance == 0; normal is unit length.
#include "engine/math/ray.h"

namespace eng {

struct Plane {
  Vector3 normal{0.0f, 1.0f, 0.0f};
  float distance = 0.0f;

  constexpr Plane() = default;
  Plane(const Vector3& inNormal, float d) : normal(Vec3::Normalized(inNormal)), distance(d) {}
  Plane(const Vector3& inNormal, const Vector3& inPoint) { SetNormalAndPosition(inNormal, inPoint); }
  // Through a, b, c; the normal follows Cross(b - a, c - a).
  static Plane FromPoints(const Vector3& a, const Vector3& b, const Vector3& c);

  void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
    normal = Vec3::Normalized(inNormal);
    distance = -Vec3::Dot(normal, inPoint);
  }

  // Signed: positive on the side the normal points to.
  float GetDistanceToPoint(const Vector3& p) const { return Vec3::Dot(normal, p) + distance; }
  bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
  Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }
  Plane flipped() const { return {-normal, -distance}; }

  // Distance along the ray to the plane in enter. True only for a hit in front of the origin;
  // a hit behind gives false with a negative enter, a parallel ray false with enter 0.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace eng
