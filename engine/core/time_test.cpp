/*
 * Checks how real frame time turns into game time and fixed steps, by running a World with chosen
 * scales and deltas and reading the Time clocks or a count of FixedUpdate calls.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"

using namespace eng;

namespace {
struct FixedCounter : Behaviour {
  int fixed = 0;
  float fixedDelta = 0;
  void FixedUpdate() override {
    ++fixed;
    fixedDelta = Time::deltaTime();
  }
};
}  // namespace

TEST(Time, FixedStepsPerFrameFollowTheTimeScale) {
  struct Case {
    float scale;
    float frameDelta;
    int frames;
    int expectedSteps;
  } cases[] = {
      {1.0f, 0.02f, 10, 20},       // two 0.01 s steps a frame
      {1.0f, 1.0f / 60, 60, 100},  // one second of 60 fps
      {0.5f, 0.02f, 10, 10},       // half speed: one step a frame
      {0.0f, 0.02f, 10, 0},        // paused: none
  };
  for (auto& c : cases) {
    // A new world per case resets the clocks, the scale and the leftover step time.
    World w;
    auto* f = GameObject::Create("F")->AddComponent<FixedCounter>();
    Time::set_timeScale(c.scale);
    // Time left over carries into the next frame. At 60 fps the first frame runs one step and
    // keeps about 0.0067 s, so the second has 0.0233 s and runs two.
    w.Run(c.frames, c.frameDelta);
    EXPECT_EQ(f->fixed, c.expectedSteps) << "scale " << c.scale << " delta " << c.frameDelta;
    if (c.expectedSteps) {
      EXPECT_FLOAT_EQ(f->fixedDelta, 0.01f) << "deltaTime reads the fixed step inside FixedUpdate";
    }
  }
}

TEST(Time, ScaledAndRealClocksDiverge) {
  World w;
  Time::set_timeScale(0.25f);
  w.Run(100, 0.01f);  // one real second
  EXPECT_NEAR(Time::time(), 0.25f, 1e-4);
  EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-4);
  EXPECT_NEAR(Time::deltaTime(), 0.0025f, 1e-6);
  EXPECT_NEAR(Time::unscaledDeltaTime(), 0.01f, 1e-6);
  EXPECT_EQ(Time::frameCount(), 100);
  Time::set_timeScale(0);
  w.Run(10, 0.01f);
  EXPECT_NEAR(Time::time(), 0.25f, 1e-4) << "game time stands still at scale 0";
  EXPECT_NEAR(Time::unscaledTime(), 1.1f, 1e-4);
}

TEST(Time, LongFramesAreCappedSoStepsDoNotSpiral) {
  World w;
  auto* f = GameObject::Create("F")->AddComponent<FixedCounter>();
  w.Tick(5.0f);  // a hitch of 5 s
  // The 5 s frame is capped at 1/3 s of game time, which holds 33 steps of 0.01 s; 34 leaves room
  // for rounding. The real clock below still takes the full 5 s.
  EXPECT_LE(f->fixed, 34);
  EXPECT_NEAR(Time::unscaledTime(), 5.0f, 1e-5);
}
