#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace eng {
namespace {

// Rotation by radians about a unit axis. The algebra (v' = q v q*) turns by the right-hand rule
// of the cross product, which in the engine's Y-up, Z-forward, X-right frame is the left-handed
// turning asked for: no sign change needed.
Quaternion AxisRadians(float radians, const Vector3& unitAxis) {
  const float s = std::sin(radians * 0.5f);
  return Quaternion(std::cos(radians * 0.5f), unitAxis.x * s, unitAxis.y * s, unitAxis.z * s);
}

// Any unit vector perpendicular to the unit vector v.
Vector3 AnyPerpendicular(const Vector3& v) {
  const Vector3 other = std::fabs(v.x) < 0.9f ? Vec3::right : Vec3::up;
  return Vec3::Normalized(Vec3::Cross(v, other));
}

float WrapDegrees(float degrees) {
  const float r = Mathf::Repeat(degrees, 360.0f);
  return r == 0.0f ? 0.0f : r;  // no -0
}

}  // namespace

Quaternion Quat::Euler(float x, float y, float z) {
  const Quaternion qx = AxisRadians(x * Mathf::Deg2Rad, Vec3::right);
  const Quaternion qy = AxisRadians(y * Mathf::Deg2Rad, Vec3::up);
  const Quaternion qz = AxisRadians(z * Mathf::Deg2Rad, Vec3::forward);
  return qy * qx * qz;
}

Vector3 Quat::EulerAngles(const Quaternion& q) {
  // For R = Ry Rx Rz: R*Z = (cos x sin y, -sin x, cos x cos y), R(1,0) = sin z cos x,
  // R(1,1) = cos z cos x. glm matrices are column-major: m[col][row].
  const glm::mat3 m = glm::mat3_cast(Normalize(q));
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x, y, z;
  if (std::fabs(sinX) < 0.99999f) {
    x = std::asin(sinX);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: only y +- z is defined. Put it all in y with z = 0, so R*X = (cos y, 0, -sin y).
    x = sinX > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg), WrapDegrees(z * Mathf::Rad2Deg)};
}

Quaternion Quat::AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = Vec3::Normalized(axis);
  if (n == Vec3::zero) return identity;
  return AxisRadians(degrees * Mathf::Deg2Rad, n);
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 z = Vec3::Normalized(forward);
  if (z == Vec3::zero) return identity;
  const Vector3 x = Vec3::Normalized(Vec3::Cross(up, z));
  if (x == Vec3::zero) return FromToRotation(Vec3::forward, z);  // up parallel to forward (or zero)
  const Vector3 y = Vec3::Cross(z, x);
  return Normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion Quat::FromToRotation(const Vector3& from, const Vector3& to) {
  const Vector3 a = Vec3::Normalized(from);
  const Vector3 b = Vec3::Normalized(to);
  if (a == Vec3::zero || b == Vec3::zero) return identity;
  const float c = Vec3::Dot(a, b);
  if (c < -0.999999f) return AxisRadians(Mathf::PI, AnyPerpendicular(a));
  // Half-way quaternion: (1 + cos, a x b) normalised is the rotation by the angle between them.
  const Vector3 axis = Vec3::Cross(a, b);
  return Normalize(Quaternion(1.0f + c, axis.x, axis.y, axis.z));
}

Quaternion Quat::Inverse(const Quaternion& q) { return glm::inverse(q); }

Quaternion Quat::Normalize(const Quaternion& q) {
  const float len = std::sqrt(Dot(q, q));
  if (len < Mathf::Epsilon * 8.0f || !std::isfinite(len)) return identity;
  return Quaternion(q.w / len, q.x / len, q.y / len, q.z / len);
}

Quaternion Quat::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion target = b;
  float c = Dot(a, b);
  if (c < 0.0f) {  // q and -q are the same rotation; take the nearer one
    target = -b;
    c = -c;
  }
  if (c > 0.9995f) {  // nearly equal: sin(theta) ~ 0, lerp is exact enough
    return Normalize(Quaternion(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                                a.z + (target.z - a.z) * t));
  }
  const float theta = std::acos(c);
  const float s = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return Normalize(Quaternion(wa * a.w + wb * target.w, wa * a.x + wb * target.x, wa * a.y + wb * target.y,
                              wa * a.z + wb * target.z));
}

Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quat::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  return Normalize(Quaternion(a.w + (sign * b.w - a.w) * t, a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
                              a.z + (sign * b.z - a.z) * t));
}

float Quat::Angle(const Quaternion& a, const Quaternion& b) {
  const float c = std::min(std::fabs(Dot(Normalize(a), Normalize(b))), 1.0f);
  return c > 1.0f - 1e-6f ? 0.0f : std::acos(c) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quat::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

}  // namespace eng
