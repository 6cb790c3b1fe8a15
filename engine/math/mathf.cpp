/*
 * Implements the wrapping, angle, spring and list helpers. Repeat is the base of the periodic
 * ones: PingPong folds it and DeltaAngle shifts it into a signed turn, which the other angle
 * functions add to their start angle. Their results are therefore not wrapped to 0..360.
 * SmoothDamp keeps its state in the caller's currentVelocity, which must be passed back on each
 * step.
 */
#include "engine/math/mathf.h"

#include <algorithm>

namespace eng {

float Mathf::Repeat(float t, float length) {
  // The negated test also catches a NaN length.
  if (!(length > 0.0f)) return 0.0f;
  // Clamp because t - floor(t / length) * length can round to exactly length for tiny negative t.
  const float r = Clamp(t - std::floor(t / length) * length, 0.0f, length);
  return r >= length ? 0.0f : r;
}

float Mathf::PingPong(float t, float length) {
  // Folds one period about length: for t = 3, length = 2, Repeat gives 3 and 2 - |3 - 2| = 1.
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 Repeat gives 340, which becomes -20. Exactly 180 stays positive.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Pade-like approximation of exp(-x), accurate enough for the step sizes of a frame.
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  // From here target is the nearer, speed-limited goal; originalTarget is kept for the overshoot
  // test.
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // Never pass the target: land on it and stop.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    // (output - originalTarget) / deltaTime is 0, but NaN for a zero deltaTime.
    currentVelocity = 0.0f;
  }
  return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
  // Moves the target next to current, so 350 to 10 is damped as 350 to 370.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// std::min and std::max need a non-empty list, so the size is checked first.
float Mathf::Min(std::initializer_list<float> values) { return values.size() ? std::min(values) : 0.0f; }
float Mathf::Max(std::initializer_list<float> values) { return values.size() ? std::max(values) : 0.0f; }
int Mathf::Min(std::initializer_list<int> values) { return values.size() ? std::min(values) : 0; }
int Mathf::Max(std::initializer_list<int> values) { return values.size() ? std::max(values) : 0; }

int Mathf::NextPowerOfTwo(int value) {
  if (value <= 1) return 1;
  // Subtracting 1 keeps exact powers unchanged: 8 becomes 7, the shifts leave 7, and adding 1
  // gives 8. For 5, 4 fills up to 7 and also gives 8.
  unsigned v = static_cast<unsigned>(value) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int>(v + 1u);
}

}  // namespace eng
