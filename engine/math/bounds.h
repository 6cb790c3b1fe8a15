#pragma once
// Axis-aligned 3D box as centre and half-size (extents).
#include <span>

#include "engine/math/types.h"

namespace eng {

struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}
  // Smallest box holding all points; an empty list gives the zero box at the origin.
  static Bounds FromPoints(std::span<const Vector3> points);

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  void SetSize(const Vector3& size) { extents = size * 0.5f; }
  void SetMinMax(const Vector3& min, const Vector3& max);

  // Grow to hold p (or b). Note a default box is a point at the origin, which stays inside:
  // start from Bounds(firstPoint, zero) or FromPoints when the origin is not part of the set.
  void Encapsulate(const Vector3& p);
  void Encapsulate(const Bounds& b);
  // Grow the size (not the extents) by amount on every axis.
  void Expand(float amount) { extents += Vector3(amount * 0.5f); }
  void Expand(const Vector3& amount) { extents += amount * 0.5f; }

  // Faces count as inside.
  bool Contains(const Vector3& p) const;
  bool Intersects(const Bounds& b) const;
  // Point of the box nearest to p (p itself when inside).
  Vector3 ClosestPoint(const Vector3& p) const;
  float SqrDistance(const Vector3& p) const;

  bool operator==(const Bounds&) const = default;
};

}  // namespace eng
