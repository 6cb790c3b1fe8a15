#pragma once
// Scalar helpers. Angles are in degrees at the API; radians only inside.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace eng {

struct Mathf {
  static constexpr float PI = 3.14159265358979f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 57.29578f;  // 180 / PI, the figure the gameplay formulas use
  // Smallest positive float; Approximately() scales it by 8 as its absolute floor.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // 0 when a == b (no interval to place value in).
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }

  // Like Lerp but takes the short way round the circle.
  static float LerpAngle(float a, float b, float t);
  static constexpr float MoveTowards(float current, float target, float maxDelta) {
    const float d = target - current;
    if ((d < 0 ? -d : d) <= maxDelta) return target;
    return current + Sign(d) * maxDelta;
  }
  static float MoveTowardsAngle(float current, float target, float maxDelta);
  // Shortest signed difference target - current, in (-180, 180].
  static float DeltaAngle(float current, float target);

  // t wrapped into [0, length); 0 for a non-positive length.
  static float Repeat(float t, float length);
  // Triangle wave 0 -> length -> 0 with period 2 * length.
  static float PingPong(float t, float length);

  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
  // +1 for zero, so that a zero difference counts as positive.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  // Hermite ease from 'from' to 'to' over t in [0, 1].
  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }

  // Critically damped spring towards target; smoothTime is roughly the time to get there.
  // Pass Mathf::Infinity as maxSpeed for no limit.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                          float deltaTime);
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                               float deltaTime);

  // Round half to even, like the default floating-point rounding mode.
  static float Round(float f) { return std::nearbyint(f); }
  static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
  static float Floor(float f) { return std::floor(f); }
  static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
  static float Ceil(float f) { return std::ceil(f); }
  static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

  // Empty lists give 0.
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  static float Min(std::initializer_list<float> values);
  static float Max(std::initializer_list<float> values);
  static int Min(std::initializer_list<int> values);
  static int Max(std::initializer_list<int> values);

  static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
  // Smallest power of two >= value (1 for value <= 1).
  static int NextPowerOfTwo(int value);
};

}  // namespace eng
