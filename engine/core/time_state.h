#pragma once
#include <cstdint>

namespace eng {

// The world's clocks. Game time is scaled; real time is what the platform passed to Tick.
struct TimeState {
  double time = 0;       // scaled seconds since start, at the current frame
  double fixedTime = 0;  // scaled seconds at the current fixed step
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  float deltaTime = 0;  // scaled frame delta
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.01f;
  float maximumDeltaTime = 1.0f / 3.0f;  // caps a frame's scaled delta (avoids step spirals)
  float timeScale = 1;
  int64_t frameCount = 0;
  bool inFixedStep = false;  // Time reads fixed values inside FixedUpdate
  double fixedAccumulator = 0;
};

}  // namespace eng
