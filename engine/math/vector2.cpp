/*
 * Implements the 2D helpers that need a square root. MoveTowards and ClampMagnitude compare
 * squared lengths first and take the root only when a vector has to be rescaled.
 */
#include "engine/math/vector2.h"

#include <algorithm>

namespace eng {

Vector2 Vec2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
  const Vector2 d = target - current;
  const float sqr = SqrMagnitude(d);
  // Equal points return early, which avoids dividing by a zero length. A negative maxDistanceDelta
  // skips the distance test and moves away from target.
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

Vector2 Vec2::ClampMagnitude(const Vector2& v, float maxLength) {
  const float sqr = SqrMagnitude(v);
  if (sqr <= maxLength * maxLength) return v;
  return v / std::sqrt(sqr) * maxLength;
}

float Vec2::Angle(const Vector2& from, const Vector2& to) {
  const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  const float c = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

}  // namespace eng
