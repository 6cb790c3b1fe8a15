/*
 * Implements an axis-aligned box stored as centre and half-size. Growing and fitting work on the
 * min and max corners and go back through SetMinMax, while the queries compare corners axis by
 * axis.
 */
#include "engine/math/bounds.h"

#include <glm/common.hpp>

namespace eng {

Bounds Bounds::FromPoints(std::span<const Vector3> points) {
  if (points.empty()) return {};
  // Starting from the first point, not from a default box, keeps the origin out of the result.
  Vector3 lo = points.front(), hi = points.front();
  for (const Vector3& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  Bounds b;
  b.SetMinMax(lo, hi);
  return b;
}

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
  extents = (max - min) * 0.5f;
  center = min + extents;
}

void Bounds::Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }

void Bounds::Encapsulate(const Bounds& b) { SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }

bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& b) const {
  const Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
  // The boxes meet only if their ranges overlap on all three axes; one gap separates them.
  return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }

float Bounds::SqrDistance(const Vector3& p) const {
  const Vector3 d = p - ClosestPoint(p);
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace eng
