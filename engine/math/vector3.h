#pragma once
// 3D vector helpers over glm::vec3. Y up, +Z forward, +X right; angles in degrees.
#include "engine/math/mathf.h"
#include "engine/math/types.h"

namespace eng {

struct Vec3 {
  static constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
  static constexpr Vector3 one{1.0f, 1.0f, 1.0f};
  static constexpr Vector3 up{0.0f, 1.0f, 0.0f};
  static constexpr Vector3 down{0.0f, -1.0f, 0.0f};
  static constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
  static constexpr Vector3 back{0.0f, 0.0f, -1.0f};
  static constexpr Vector3 right{1.0f, 0.0f, 0.0f};
  static constexpr Vector3 left{-1.0f, 0.0f, 0.0f};

  // Below this length a vector counts as zero and has no direction.
  static constexpr float kNormalizeEpsilon = 1e-5f;

  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr float SqrMagnitude(const Vector3& v) { return Dot(v, v); }
  static float Magnitude(const Vector3& v) { return std::sqrt(Dot(v, v)); }
  static Vector3 Normalized(const Vector3& v) {
    const float m = Magnitude(v);
    return m > kNormalizeEpsilon ? v / m : zero;
  }
  static float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
  // Within 1e-5 of each other (float noise, not a tolerance for gameplay).
  static bool Approximately(const Vector3& a, const Vector3& b) { return SqrMagnitude(a - b) < 1e-10f; }

  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);

  // Component of v along onNormal (zero when onNormal is zero).
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  // v minus its component along planeNormal (v unchanged when planeNormal is zero).
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  // Mirror of inDirection about the plane whose normal is inNormal (expected unit length).
  static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
  }

  // Unsigned angle in [0, 180]; 0 when either vector is (nearly) zero.
  static float Angle(const Vector3& from, const Vector3& to);
  // Angle(from, to), negative when from x to points against axis.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }

  // Vector form of Mathf::SmoothDamp; pass Mathf::Infinity as maxSpeed for no limit.
  static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
};

}  // namespace eng
