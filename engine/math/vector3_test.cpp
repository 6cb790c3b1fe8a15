/*
 * Checks the 3D and 2D vector helpers against hand-computed values, with most weight on
 * zero-length input, the sign of angles and the damped step. A tolerance of 0 marks results that
 * must come back exactly, such as unchanged input or a landing on the target.
 */
#include "engine/math/vector3.h"

#include <gtest/gtest.h>

#include "engine/math/math_testing.h"
#include "engine/math/vector2.h"

namespace eng {
namespace {

TEST(Vec3Test, NormalizedIsZeroSafe) {
  // A length of 1e-6 lies under the 1e-5 cutoff, so the vector counts as having no direction.
  EXPECT_EQ(Vec3::Normalized(Vector3(1e-6f, 0.0f, 0.0f)), Vec3::zero);
  EXPECT_EQ(Vec3::Normalized(Vec3::zero), Vec3::zero);
  EXPECT_VEC_NEAR(Vec3::Normalized(Vector3(3.0f, 4.0f, 0.0f)), Vector3(0.6f, 0.8f, 0.0f), 1e-6f);
  EXPECT_FLOAT_EQ(Vec3::Magnitude(Vector3(3.0f, 4.0f, 12.0f)), 13.0f);
  EXPECT_FLOAT_EQ(Vec3::Distance(Vector3(1.0f, 1.0f, 1.0f), Vector3(1.0f, 4.0f, 5.0f)), 5.0f);
}

TEST(Vec3Test, AngleIsUnsignedAndZeroForZeroVectors) {
  EXPECT_FLOAT_EQ(Vec3::Angle(Vec3::forward, Vec3::right), 90.0f);
  EXPECT_FLOAT_EQ(Vec3::Angle(Vec3::forward, Vec3::back), 180.0f);
  EXPECT_FLOAT_EQ(Vec3::Angle(Vec3::right, Vec3::forward), 90.0f);
  // The tolerance is wide because acos is very steep near 1: a rounding error of 6e-8 in the
  // cosine already gives about 0.02 degrees.
  EXPECT_NEAR(Vec3::Angle(Vector3(1.0f, 1.0f, 1.0f), Vector3(2.0f, 2.0f, 2.0f)), 0.0f, 0.05f);
  EXPECT_EQ(Vec3::Angle(Vec3::zero, Vec3::up), 0.0f);
  EXPECT_EQ(Vec3::Angle(Vector3(1e-16f, 0.0f, 0.0f), Vec3::up), 0.0f);  // lengths' product below 1e-15
  // Angle has a much lower cutoff than Normalized: the product of lengths is 1e-9, above 1e-15, so
  // a vector that Normalized would turn into zero still has an angle.
  EXPECT_FLOAT_EQ(Vec3::Angle(Vector3(1e-9f, 0.0f, 0.0f), Vec3::up), 90.0f);
}

// The sign comes from the cross product of from and to, measured along axis. Forward x right is
// +Y, hence +90 about up; swapping the two vectors or negating the axis flips it. Opposite vectors
// have a zero cross product, and that counts as positive.
TEST(Vec3Test, SignedAngleSignFollowsTheAxis) {
  struct Case {
    const char* name;
    Vector3 from, to, axis;
    float expected;
  };
  // The slope rows build their normals with std::cos and std::sin, which take radians, while the
  // expected angles are in degrees.
  const float s = 20.0f * Mathf::Deg2Rad;
  const Case cases[] = {
      {"forward to right about up", Vec3::forward, Vec3::right, Vec3::up, 90.0f},
      {"right to forward about up", Vec3::right, Vec3::forward, Vec3::up, -90.0f},
      {"forward to right about down", Vec3::forward, Vec3::right, Vec3::down, -90.0f},
      {"forward to up about right", Vec3::forward, Vec3::up, Vec3::right, -90.0f},
      // Ground normal of a slope descending along +Z, measured to up about the rider's right.
      {"descending slope", Vector3(0.0f, std::cos(s), std::sin(s)), Vec3::up, Vec3::right, -20.0f},
      {"climbing slope", Vector3(0.0f, std::cos(s), -std::sin(s)), Vec3::up, Vec3::right, 20.0f},
      {"parallel", Vec3::forward, Vec3::forward * 3.0f, Vec3::up, 0.0f},
      {"opposite counts as positive", Vec3::forward, Vec3::back, Vec3::up, 180.0f},
      {"zero vector", Vec3::zero, Vec3::right, Vec3::up, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vec3::SignedAngle(c.from, c.to, c.axis), c.expected, 1e-3f) << c.name;
  }
}

// The normals of length 2 and 5 show that the projections do not need unit input. Reflect does
// expect a unit normal and gets one here.
TEST(Vec3Test, Projections) {
  EXPECT_VEC_NEAR(Vec3::ProjectOnPlane(Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f, 2.0f, 0.0f)), Vector3(1.0f, 0.0f, 3.0f),
                  1e-6f);
  EXPECT_VEC_NEAR(Vec3::ProjectOnPlane(Vector3(1.0f, 2.0f, 3.0f), Vec3::zero), Vector3(1.0f, 2.0f, 3.0f), 0.0f);
  EXPECT_VEC_NEAR(Vec3::Project(Vector3(1.0f, 2.0f, 3.0f), Vector3(0.0f, 0.0f, 5.0f)), Vector3(0.0f, 0.0f, 3.0f),
                  1e-6f);
  EXPECT_VEC_NEAR(Vec3::Project(Vector3(1.0f, 2.0f, 3.0f), Vec3::zero), Vec3::zero, 0.0f);
  EXPECT_VEC_NEAR(Vec3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vec3::up), Vector3(1.0f, 1.0f, 0.0f), 1e-6f);
}

TEST(Vec3Test, MoveTowardsAndClampMagnitude) {
  EXPECT_VEC_NEAR(Vec3::MoveTowards(Vec3::zero, Vector3(0.0f, 0.0f, 10.0f), 3.0f), Vector3(0.0f, 0.0f, 3.0f), 1e-6f);
  // The step of 3 is longer than the distance of 1, so the move ends on the target without passing
  // it.
  EXPECT_VEC_NEAR(Vec3::MoveTowards(Vec3::zero, Vector3(0.0f, 0.0f, 1.0f), 3.0f), Vector3(0.0f, 0.0f, 1.0f), 0.0f);
  EXPECT_VEC_NEAR(Vec3::ClampMagnitude(Vector3(3.0f, 4.0f, 0.0f), 1.0f), Vector3(0.6f, 0.8f, 0.0f), 1e-6f);
  EXPECT_VEC_NEAR(Vec3::ClampMagnitude(Vector3(0.3f, 0.4f, 0.0f), 1.0f), Vector3(0.3f, 0.4f, 0.0f), 0.0f);
  EXPECT_VEC_NEAR(Vec3::Lerp(Vec3::zero, Vec3::one, 2.0f), Vec3::one, 0.0f);
  EXPECT_VEC_NEAR(Vec3::LerpUnclamped(Vec3::zero, Vec3::one, 2.0f), Vector3(2.0f), 0.0f);
}

// Along a single axis the vector form reduces to the scalar one, so both run side by side, each
// feeding its own position and velocity into the next step.
TEST(Vec3Test, SmoothDampAlongAnAxisMatchesTheScalarStep) {
  Vector3 current(0.0f, 0.0f, 0.0f), velocity(0.0f);
  float scalar = 0.0f, scalarVelocity = 0.0f;
  for (int i = 0; i < 5; ++i) {
    current = Vec3::SmoothDamp(current, Vector3(0.0f, 0.0f, 10.0f), velocity, 1.0f, Mathf::Infinity, 0.1f);
    scalar = Mathf::SmoothDamp(scalar, 10.0f, scalarVelocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_VEC_NEAR(current, Vector3(0.0f, 0.0f, scalar), 1e-5f);
    EXPECT_VEC_NEAR(velocity, Vector3(0.0f, 0.0f, scalarVelocity), 1e-4f);
  }
  // A fixed value guards against both forms drifting in the same way, which the comparison in the
  // loop would miss.
  EXPECT_NEAR(current.z, 2.632682f, 1e-4f);  // the scalar sequence, five steps on
}

// The limit is maxSpeed * smoothTime = 2, applied to the length of the change, so the direction
// (0.6, 0.8) survives. Limiting each component by itself would bend the path towards the diagonal.
TEST(Vec3Test, SmoothDampMaxSpeedLimitsTheLengthOfTheChange) {
  Vector3 velocity(0.0f);
  const Vector3 target(30.0f, 40.0f, 0.0f);  // 50 away
  const Vector3 next = Vec3::SmoothDamp(Vec3::zero, target, velocity, 1.0f, 2.0f, 0.1f);
  // As if the target were 2 away along the same direction: the scalar case with target 2.
  EXPECT_VEC_NEAR(next, Vector3(0.6f, 0.8f, 0.0f) * 0.034527f, 1e-5f);
}

// Starts 0.01 short of the target at speed 5, so the raw step would reach z of about 10.4. The
// overshoot branch must return the target exactly and clear the velocity, or the next step would
// carry on past it.
TEST(Vec3Test, SmoothDampLandsOnTheTargetInsteadOfPassingIt) {
  Vector3 velocity(0.0f, 0.0f, 5.0f);
  const Vector3 target(1.0f, 2.0f, 10.0f);
  EXPECT_EQ(Vec3::SmoothDamp(Vector3(1.0f, 2.0f, 9.99f), target, velocity, 1.0f, Mathf::Infinity, 0.1f), target);
  EXPECT_EQ(velocity, Vec3::zero);
}

TEST(Vec2Test, SignedAngleIsPositiveCounterClockwise) {
  EXPECT_NEAR(Vec2::SignedAngle(Vec2::right, Vec2::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vec2::SignedAngle(Vec2::up, Vec2::right), -90.0f, 1e-4f);
  EXPECT_NEAR(Vec2::SignedAngle(Vector2(1.0f, 1.0f), Vec2::left), 135.0f, 1e-4f);
  // The angle is already 0 for a zero vector, so the sign factor has no effect.
  EXPECT_EQ(Vec2::SignedAngle(Vec2::zero, Vec2::up), 0.0f);
}

TEST(Vec2Test, BasicHelpers) {
  EXPECT_EQ(Vec2::Normalized(Vector2(1e-6f, 0.0f)), Vec2::zero);
  EXPECT_VEC_NEAR(Vec2::Normalized(Vector2(0.0f, -2.0f)), Vec2::down, 0.0f);
  EXPECT_FLOAT_EQ(Vec2::Distance(Vector2(1.0f, 1.0f), Vector2(4.0f, 5.0f)), 5.0f);
  EXPECT_FLOAT_EQ(Vec2::Dot(Vector2(1.0f, 2.0f), Vector2(3.0f, 4.0f)), 11.0f);
  // These values are exact in binary floating point, which is why a tolerance of 0 works.
  EXPECT_VEC_NEAR(Vec2::Lerp(Vec2::zero, Vector2(2.0f, 4.0f), 0.25f), Vector2(0.5f, 1.0f), 0.0f);
  EXPECT_VEC_NEAR(Vec2::Perpendicular(Vec2::right), Vec2::up, 0.0f);
}

}  // namespace
}  // namespace eng
