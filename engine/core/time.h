#pragma once
#include <cstdint>

namespace eng {

// Static view of the current world's clocks. Inside FixedUpdate, time and deltaTime read the
// fixed-step values, so physics code can use them unchanged.
class Time {
 public:
  static float time();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float realtimeSinceStartup();
  static float fixedTime();
  static float fixedDeltaTime();
  static void set_fixedDeltaTime(float dt);
  static float timeScale();
  static void set_timeScale(float s);
  static float maximumDeltaTime();
  static void set_maximumDeltaTime(float s);
  static int64_t frameCount();
  static double timeAsDouble();
};

}  // namespace eng
