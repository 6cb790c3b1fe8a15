#pragma once
// 2D vector helpers over glm::vec2 (screen and UI space: +X right, +Y up).
#include "engine/math/mathf.h"
#include "engine/math/types.h"

namespace eng {

struct Vec2 {
  static constexpr Vector2 zero{0.0f, 0.0f};
  static constexpr Vector2 one{1.0f, 1.0f};
  static constexpr Vector2 up{0.0f, 1.0f};
  static constexpr Vector2 down{0.0f, -1.0f};
  static constexpr Vector2 right{1.0f, 0.0f};
  static constexpr Vector2 left{-1.0f, 0.0f};

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  // z of the 3D cross product: positive when b is counter-clockwise from a.
  static constexpr float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }
  static constexpr float SqrMagnitude(const Vector2& v) { return Dot(v, v); }
  static float Magnitude(const Vector2& v) { return std::sqrt(Dot(v, v)); }
  static Vector2 Normalized(const Vector2& v) {
    const float m = Magnitude(v);
    return m > 1e-5f ? v / m : zero;
  }
  static float Distance(const Vector2& a, const Vector2& b) { return Magnitude(a - b); }
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
  // v turned 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }

  // Unsigned angle in [0, 180]; 0 when either vector is (nearly) zero.
  static float Angle(const Vector2& from, const Vector2& to);
  // Angle(from, to), positive counter-clockwise (zero cross counts as positive).
  static float SignedAngle(const Vector2& from, const Vector2& to) {
    return Angle(from, to) * Mathf::Sign(Cross(from, to));
  }
};

}  // namespace eng
