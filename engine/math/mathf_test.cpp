/*
 * Checks the scalar helpers against small tables of hand-computed cases and a few sequences of
 * steps. The tables concentrate on the edges: negative input, exact multiples, half turns, empty
 * intervals and lists. The SmoothDamp tests carry current and velocity from one call to the next,
 * as a caller would each frame, so a mistake in the returned velocity shows up in the later
 * positions.
 */
#include "engine/math/mathf.h"

#include <cmath>

#include <gtest/gtest.h>

namespace eng {
namespace {

// Shared by the Repeat and PingPong tables, which both take t and a length.
struct WrapCase {
  float t, length, expected;
};

TEST(MathfTest, RepeatWrapsIntoZeroToLengthIncludingNegatives) {
  // Negative t relies on floor rounding down: -725 / 360 floors to -3, and -725 + 1080 = 355. The
  // last two rows cover the zero and negative lengths, which give 0.
  const WrapCase cases[] = {
      {5.0f, 3.0f, 2.0f}, {-1.0f, 3.0f, 2.0f},     {-3.0f, 3.0f, 0.0f},     {3.0f, 3.0f, 0.0f},
      {0.0f, 3.0f, 0.0f}, {370.0f, 360.0f, 10.0f}, {-0.5f, 360.0f, 359.5f}, {-725.0f, 360.0f, 355.0f},
      {7.5f, 2.5f, 0.0f}, {1.0f, 0.0f, 0.0f},      {1.0f, -2.0f, 0.0f},
  };
  for (const WrapCase& c : cases) {
    EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.expected, 1e-4f) << "Repeat(" << c.t << ", " << c.length << ")";
  }
  // Tiny negatives must not round up to length itself.
  const float r = Mathf::Repeat(-1e-8f, 360.0f);
  // -1e-8 / 360 floors to -1, and -1e-8 + 360 rounds to exactly 360 in float, so Repeat has to
  // turn that into 0.
  EXPECT_GE(r, 0.0f);
  EXPECT_LT(r, 360.0f);
}

TEST(MathfTest, PingPongIsATriangleWaveOverTwiceTheLength) {
  // Negative t mirrors positive t. For -4.5 with length 2, Repeat over 4 gives 3.5, and 2 - |3.5 -
  // 2| = 0.5.
  const WrapCase cases[] = {
      {0.0f, 2.0f, 0.0f},  {1.0f, 2.0f, 1.0f},  {2.0f, 2.0f, 2.0f},   {3.0f, 2.0f, 1.0f},
      {4.0f, 2.0f, 0.0f},  {5.5f, 2.0f, 1.5f},  {-1.0f, 2.0f, 1.0f},  {-2.0f, 2.0f, 2.0f},
      {-3.0f, 2.0f, 1.0f}, {-4.5f, 2.0f, 0.5f}, {0.25f, 0.5f, 0.25f}, {0.75f, 0.5f, 0.25f},
  };
  for (const WrapCase& c : cases) {
    EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.expected, 1e-5f) << "PingPong(" << c.t << ", " << c.length << ")";
  }
}

TEST(MathfTest, DeltaAngleIsTheShortestSignedTurn) {
  struct Case {
    float current, target, expected;
  };
  // A half turn comes out as +180 in either direction, because the range excludes -180. Whole
  // turns drop out: 720 to -1 is -721, which wraps to 359 and then becomes -1.
  const Case cases[] = {
      {0.0f, 90.0f, 90.0f},   {90.0f, 0.0f, -90.0f},  {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f},
      {0.0f, 180.0f, 180.0f}, {180.0f, 0.0f, 180.0f}, {0.0f, -180.0f, 180.0f}, {0.0f, 181.0f, -179.0f},
      {-30.0f, 30.0f, 60.0f}, {0.0f, 540.0f, 180.0f}, {720.0f, -1.0f, -1.0f},  {-170.0f, 170.0f, -20.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
        << "DeltaAngle(" << c.current << ", " << c.target << ")";
  }
}

TEST(MathfTest, AngleHelpersGoTheShortWayRound) {
  // The result continues from the first angle without wrapping, so halfway from 350 to 10 is 360
  // and not 0.
  EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 2.0f), -10.0f, 1e-4f);  // t clamped
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
  // The turn of 20 is within reach of 30, so the target comes back as it was passed, 10 and not
  // 370.
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f, 1e-4f);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f, 1e-4f);
}

TEST(MathfTest, InterpolationHelpers) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  // A reversed interval works too: (15 - 20) / (10 - 20) = 0.5.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 15.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);  // empty interval, no NaN
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);  // 10 * (3/16 - 2/64)
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(10.0f, 0.0f, 3.0f), 7.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 3.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::Clamp(-2.0f, -1.0f, 1.0f), -1.0f);
  EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

TEST(MathfTest, ApproximatelyUsesARelativeToleranceWithATinyAbsoluteFloor) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  // The tolerance grows with the operands: at 1e6 it is about 1, so a gap of 0.5 passes.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  // Against zero the relative part is only 1e-6 * 1e-30, so even a gap this small counts as
  // different.
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(MathfTest, SignCountsZeroAsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so it takes the >= branch.
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

TEST(MathfTest, RoundingToInt) {
  struct Case {
    float f;
    int round, floor, ceil;
  };
  // Exact halves go to the even neighbour, so 0.5 gives 0 but 1.5 gives 2. The negative rows show
  // that floor and ceil do not simply truncate.
  const Case cases[] = {
      {0.5f, 0, 0, 1}, {1.5f, 2, 1, 2}, {2.5f, 2, 2, 3}, {2.6f, 3, 2, 3}, {-0.5f, 0, -1, 0}, {-1.5f, -2, -2, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.f), c.round) << c.f;
    EXPECT_EQ(Mathf::FloorToInt(c.f), c.floor) << c.f;
    EXPECT_EQ(Mathf::CeilToInt(c.f), c.ceil) << c.f;
  }
}

TEST(MathfTest, MinMaxOfLists) {
  EXPECT_FLOAT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
  EXPECT_FLOAT_EQ(Mathf::Max({3.0f, -1.0f, 2.0f}), 3.0f);
  EXPECT_EQ(Mathf::Min({4, 9, 2}), 2);
  EXPECT_EQ(Mathf::Max({4, 9, 2}), 9);
  // The list type is spelled out because a bare {} would fit both the float and the int overload.
  EXPECT_FLOAT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
  EXPECT_EQ(Mathf::Min(std::initializer_list<int>{}), 0);
}

TEST(MathfTest, PowersOfTwo) {
  // 0 would pass the bit test alone and is rejected by the value > 0 check. 1 << 30 is the largest
  // power of two a 32-bit int holds.
  const std::pair<int, bool> cases[] = {{0, false}, {1, true},   {2, true},   {3, false},
                                        {64, true}, {96, false}, {-4, false}, {1 << 30, true}};
  for (const auto& [v, expected] : cases) EXPECT_EQ(Mathf::IsPowerOfTwo(v), expected) << v;
  EXPECT_EQ(Mathf::NextPowerOfTwo(0), 1);
  EXPECT_EQ(Mathf::NextPowerOfTwo(5), 8);
  // An exact power must stay as it is, not move up to 16.
  EXPECT_EQ(Mathf::NextPowerOfTwo(8), 8);
  EXPECT_EQ(Mathf::NextPowerOfTwo(1000), 1024);
}

// Expected values worked out by hand from the spring step: smoothTime 1 -> omega 2,
// dt 0.1 -> x 0.2, e = 1 / 1.22108.
TEST(MathfTest, SmoothDampFollowsTheCriticallyDampedStep) {
  float current = 0.0f, velocity = 0.0f;
  const float expected[][2] = {{0.172634f, 3.275789f}, {0.610558f, 5.365396f}, {1.212049f, 6.590963f}};
  for (const auto& step : expected) {
    // First step: change = -10 and temp = (0 - 20) * 0.1 = -2, so velocity = 4 * e = 3.2758 and
    // the position is 10 - 12 * e = 0.1726.
    current = Mathf::SmoothDamp(current, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(current, step[0], 1e-5f);
    EXPECT_NEAR(velocity, step[1], 1e-4f);
  }
}

TEST(MathfTest, SmoothDampMaxSpeedLimitsTheDistanceConsidered) {
  float current = 0.0f, velocity = 0.0f;
  // Change is clamped to maxSpeed * smoothTime = 2, as if the target were at 2.
  const float expected[][2] = {{0.034527f, 0.655158f}, {0.122708f, 1.084389f}, {0.246040f, 1.365604f}};
  for (const auto& step : expected) {
    // With the goal at 2, change = -2 and temp = -0.4, so the first position is 2 - 2.4 * e =
    // 0.0345.
    current = Mathf::SmoothDamp(current, 10.0f, velocity, 1.0f, 2.0f, 0.1f);
    EXPECT_NEAR(current, step[0], 1e-5f);
    EXPECT_NEAR(velocity, step[1], 1e-4f);
  }
}

TEST(MathfTest, SmoothDampLandsOnTheTargetInsteadOfPassingIt) {
  // Unclamped, this step would end at 10.3996.
  float velocity = 5.0f;
  // Exact equality is right here, since the overshoot branch returns the target itself and sets
  // the velocity to 0.
  EXPECT_EQ(Mathf::SmoothDamp(9.99f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f), 10.0f);
  EXPECT_EQ(velocity, 0.0f);
  // Same from above.
  velocity = -5.0f;
  EXPECT_EQ(Mathf::SmoothDamp(10.01f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f), 10.0f);
  EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfTest, SmoothDampWithZeroDeltaTimeKeepsAFiniteVelocity) {
  float velocity = 0.0f;
  // Nothing moves, and both sides of the overshoot test are false, so the landing branch runs and
  // must not divide by the zero deltaTime.
  EXPECT_EQ(Mathf::SmoothDamp(3.0f, 3.0f, velocity, 0.2f, Mathf::Infinity, 0.0f), 3.0f);
  EXPECT_TRUE(std::isfinite(velocity));
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
  float current = -4.0f, velocity = 0.0f;
  // 600 frames are 10 seconds, over 30 times the smoothTime. ASSERT_LE stops at the first frame
  // that passes the target.
  for (int i = 0; i < 600; ++i) {
    current = Mathf::SmoothDamp(current, 6.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    ASSERT_LE(current, 6.0f) << "frame " << i;
  }
  EXPECT_NEAR(current, 6.0f, 1e-3f);
}

TEST(MathfTest, SmoothDampAngleTurnsTheShortWayAcrossZero) {
  float velocity = 0.0f;
  const float next = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 0.5f, Mathf::Infinity, 0.1f);
  // The target is treated as 370, so angle and velocity both rise; damping straight towards 10
  // would make both fall.
  EXPECT_GT(next, 350.0f);
  EXPECT_GT(velocity, 0.0f);
}

}  // namespace
}  // namespace eng
