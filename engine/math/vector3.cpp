/*
 * Implements the longer 3D helpers: stepping, clamping, projection, angles and damped motion. They
 * are stateless, except that SmoothDamp carries its velocity from call to call through the
 * caller's currentVelocity, so each moving value needs its own variable.
 */
#include "engine/math/vector3.h"

#include <algorithm>

namespace eng {

Vector3 Vec3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 d = target - current;
  const float sqr = SqrMagnitude(d);
  if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
  return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

Vector3 Vec3::ClampMagnitude(const Vector3& v, float maxLength) {
  const float sqr = SqrMagnitude(v);
  if (sqr <= maxLength * maxLength) return v;
  return v / std::sqrt(sqr) * maxLength;
}

Vector3 Vec3::Project(const Vector3& v, const Vector3& onNormal) {
  const float sqr = SqrMagnitude(onNormal);
  if (sqr < Mathf::Epsilon) return zero;
  // Dividing by the squared length makes up for an onNormal that is not unit length.
  return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vec3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  const float sqr = SqrMagnitude(planeNormal);
  if (sqr < Mathf::Epsilon) return v;
  return v - planeNormal * (Dot(v, planeNormal) / sqr);
}

float Vec3::Angle(const Vector3& from, const Vector3& to) {
  // sqrt of the product rather than the product of sqrts: one root, and no underflow to 0 first.
  const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the ratio slightly past 1 for parallel vectors, and acos would then return
  // NaN.
  const float c = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

float Vec3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

// Follows a critically damped spring, with e approximating exp(-x). From rest at 0 with target 10,
// smoothTime 1 and deltaTime 0.1: x = 0.2, e is about 0.819, temp is -2, and the result is 10 - 12
// * 0.819, about 0.17.
Vector3 Vec3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                         float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  // Kept because target is moved closer below when the change is limited, while the overshoot test
  // needs the real one.
  const Vector3 originalTarget = target;
  Vector3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float sqr = SqrMagnitude(change);
  // An infinite maxSpeed makes the right side infinite too, so the change is then left alone.
  if (sqr > maxChange * maxChange) change = change / std::sqrt(sqr) * maxChange;
  target = current - change;
  const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * e;
  Vector3 output = target + (change + temp) * e;
  // Passed the target (output on the far side of it from current): land on it and stop.
  if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    currentVelocity = zero;
  }
  return output;
}

}  // namespace eng
