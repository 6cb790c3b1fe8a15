/*
 * Checks AnimationCurve from two sides: the values Evaluate returns, and the order of keys after
 * edits. The evaluation tests cover empty and single-key curves, the Hermite formula, the clamped
 * ends, the preset shapes and steps made by infinite tangents. The last test edits one curve step
 * by step, so each expected index there depends on the edits before it.
 */
#include "engine/math/animation_curve.h"

#include <limits>

#include <gtest/gtest.h>

namespace eng {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  // The only key is both first and last, so every time hits one of the end checks in Evaluate and
  // the tangents 3 and -3 have no effect.
  const AnimationCurve one({{2.0f, 7.0f, 3.0f, -3.0f}});
  for (float t : {-10.0f, 2.0f, 2.5f, 100.0f}) EXPECT_EQ(one.Evaluate(t), 7.0f) << t;
}

TEST(AnimationCurveTest, EvaluateIsCubicHermiteWithTangentsScaledByTheInterval) {
  // Keys (0, 0, out 2) and (2, 1, in -1); at time 0.5, s = 0.25 and dt = 2:
  // h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875
  // value = 0.140625 * 2 * 2 + 0.15625 * 1 + (-0.046875) * (-1) * 2 = 0.8125
  const AnimationCurve curve({{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 1.0f, -1.0f, 0.0f}});
  struct Case {
    float time, expected;
  };
  const Case cases[] = {
      {0.0f, 0.0f},
      {0.5f, 0.8125f},
      // s = 0.5: 0.125 * 4 + 0.5 * 1 + (-0.125) * (-2) = 1.25
      {1.0f, 1.25f},
      {2.0f, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-6f) << c.time;
}

TEST(AnimationCurveTest, IsConstantOutsideItsKeys) {
  const AnimationCurve curve = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
  EXPECT_EQ(curve.Evaluate(-5.0f), 2.0f);
  EXPECT_EQ(curve.Evaluate(1.0f), 2.0f);
  EXPECT_EQ(curve.Evaluate(3.0f), 6.0f);
  EXPECT_EQ(curve.Evaluate(50.0f), 6.0f);
}

TEST(AnimationCurveTest, PresetShapes) {
  const AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f);
  // The slope is 10 / 2 = 5, so the value at t is 5t.
  for (float t : {0.25f, 0.5f, 1.0f, 1.7f}) EXPECT_NEAR(linear.Evaluate(t), 5.0f * t, 1e-5f) << t;

  const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);

  const AnimationCurve constant = AnimationCurve::Constant(0.0f, 4.0f, 3.5f);
  for (float t : {-1.0f, 0.0f, 1.3f, 4.0f}) EXPECT_EQ(constant.Evaluate(t), 3.5f);

  EXPECT_EQ(AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 9.0f).length(), 1);  // degenerate interval: one key
}

TEST(AnimationCurveTest, AnInfiniteTangentHoldsTheLeftValue) {
  const AnimationCurve outStep({{0.0f, 3.0f, 0.0f, kInf}, {1.0f, 7.0f, 0.0f, 0.0f}, {2.0f, 9.0f, 0.0f, 0.0f}});
  EXPECT_EQ(outStep.Evaluate(0.5f), 3.0f);
  EXPECT_EQ(outStep.Evaluate(0.999f), 3.0f);
  // At exactly 1 the search picks the key after it, so the segment already starts from the value
  // 7.
  EXPECT_EQ(outStep.Evaluate(1.0f), 7.0f);
  EXPECT_NEAR(outStep.Evaluate(1.5f), 8.0f, 1e-6f);  // next segment is smooth again

  const AnimationCurve inStep({{0.0f, 3.0f, 0.0f, 0.0f}, {1.0f, 7.0f, -kInf, 0.0f}});
  // The step comes from the right key's arriving slope here; either sign of infinity counts.
  EXPECT_EQ(inStep.Evaluate(0.5f), 3.0f);
}

TEST(AnimationCurveTest, FindsTheRightSegmentAmongSeveralKeys) {
  // The tangents default to 0, so halfway through a segment the value is the mean of its two keys:
  // (10 + -2) / 2 = 4 at time 3.5.
  const AnimationCurve curve({{0.0f, 0.0f}, {1.0f, 10.0f}, {3.0f, 10.0f}, {4.0f, -2.0f}});
  EXPECT_NEAR(curve.Evaluate(0.5f), 5.0f, 1e-5f);
  EXPECT_NEAR(curve.Evaluate(2.0f), 10.0f, 1e-5f);
  EXPECT_NEAR(curve.Evaluate(3.5f), 4.0f, 1e-5f);
}

TEST(AnimationCurveTest, KeysStaySortedThroughEdits) {
  AnimationCurve curve({{2.0f, 20.0f}, {0.0f, 0.0f}, {1.0f, 10.0f}, {1.0f, 99.0f}});
  ASSERT_EQ(curve.length(), 3);  // the second key at time 1 is dropped
  // The sort is stable, so of the two keys at time 1 the one listed first, with value 10,
  // survives.
  EXPECT_EQ(curve[1].value, 10.0f);

  // The keys sit at 0, 1 and 2, so 1.5 lands at index 2.
  EXPECT_EQ(curve.AddKey(1.5f, 15.0f), 2);
  EXPECT_EQ(curve.AddKey(-1.0f, -10.0f), 0);
  EXPECT_EQ(curve.AddKey(1.0f, 5.0f), -1);  // time taken
  ASSERT_EQ(curve.length(), 5);
  for (int i = 1; i < curve.length(); ++i) EXPECT_LT(curve[i - 1].time, curve[i].time);

  // Move the key at time 1.5 to the end.
  EXPECT_EQ(curve.MoveKey(3, {5.0f, 50.0f}), 4);
  // The times are now -1, 0, 1, 2 and 5.
  EXPECT_EQ(curve.keys().back(), (Keyframe{5.0f, 50.0f, 0.0f, 0.0f}));
  // Onto a time already used: keeps its own time, takes the rest.
  EXPECT_EQ(curve.MoveKey(4, {0.0f, 42.0f}), 4);
  EXPECT_EQ(curve.keys().back().time, 5.0f);
  EXPECT_EQ(curve.keys().back().value, 42.0f);
  EXPECT_EQ(curve.MoveKey(9, {1.0f, 1.0f}), -1);

  // Removes the key at time -1, which leaves the one at 0 in front.
  EXPECT_TRUE(curve.RemoveKey(0));
  EXPECT_FALSE(curve.RemoveKey(-1));
  // length() is one past the last valid index.
  EXPECT_FALSE(curve.RemoveKey(curve.length()));
  EXPECT_EQ(curve.length(), 4);
  EXPECT_EQ(curve.keys().front().time, 0.0f);
}

}  // namespace
}  // namespace eng
