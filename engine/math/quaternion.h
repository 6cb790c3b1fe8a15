#pragma once
// Rotation helpers over glm::quat. Angles in degrees. q * v rotates v; a * b applies b first.
// A positive angle about an axis turns by the axis' cross product: +90 about Y takes +Z to +X,
// +90 about X takes +Z to -Y, +90 about Z takes +X to +Y (the left-handed view of the engine).
#include "engine/math/types.h"

namespace eng {

struct Quat {
  static constexpr Quaternion identity{1.0f, 0.0f, 0.0f, 0.0f};  // glm order: w, x, y, z

  // Rotation by z about Z, then x about X, then y about Y: q = qy * qx * qz.
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // Inverse of Euler, each angle in [0, 360). Near x = +-90 the z angle is folded into y.
  static Vector3 EulerAngles(const Quaternion& q);

  // Identity for a zero axis.
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // Rotation whose +Z is forward and whose +Y is as close to up as possible; identity for a zero
  // forward; the shortest turn from +Z when forward and up are parallel.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3{0.0f, 1.0f, 0.0f});
  // Shortest rotation taking the direction of from onto that of to.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  static Quaternion Inverse(const Quaternion& q);
  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static Quaternion Normalize(const Quaternion& q);

  // Both interpolations take the short way and clamp t to [0, 1].
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear blend: cheaper than Slerp, uneven speed.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);

  // Angle in degrees of the rotation taking a to b, in [0, 180].
  static float Angle(const Quaternion& a, const Quaternion& b);
  // From 'from' towards 'to' by at most maxDegreesDelta.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

}  // namespace eng
