/*
 * Checks the rotation helpers in two ways: by turning known vectors, which fixes signs and axes,
 * and by comparing whole rotations, which suits results that several angle triples or quaternions
 * can describe. The first tests settle the sign of each axis and the order in which Euler combines
 * them. Later tests lean on that, using Euler to build the expected results for the look, blend
 * and angle helpers.
 */
#include "engine/math/quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/math_testing.h"

namespace eng {
namespace {

// One table row: rotation applied to input must give expected. The name is streamed into the
// check, so a failure inside the shared loop says which row broke.
struct TurnCase {
  const char* name;
  Quaternion rotation;
  Vector3 input, expected;
};

// Turns about one axis at a time, so a flipped sign shows up as the opposite direction instead of
// being hidden by a second turn. The two AngleAxis rows with axes of length 5 and 0 cover input
// that is not unit length.
TEST(QuatTest, PositiveAnglesFollowTheEngineConvention) {
  const TurnCase cases[] = {
      {"yaw +90 turns forward to right", Quat::Euler(0.0f, 90.0f, 0.0f), Vec3::forward, Vec3::right},
      {"yaw -90 turns forward to left", Quat::Euler(0.0f, -90.0f, 0.0f), Vec3::forward, Vec3::left},
      {"pitch +90 tilts forward down", Quat::Euler(90.0f, 0.0f, 0.0f), Vec3::forward, Vec3::down},
      {"pitch +90 tilts up forward", Quat::Euler(90.0f, 0.0f, 0.0f), Vec3::up, Vec3::forward},
      {"roll +90 turns right to up", Quat::Euler(0.0f, 0.0f, 90.0f), Vec3::right, Vec3::up},
      {"AngleAxis agrees with yaw", Quat::AngleAxis(90.0f, Vec3::up), Vec3::forward, Vec3::right},
      {"AngleAxis normalises its axis", Quat::AngleAxis(90.0f, Vector3(0.0f, 5.0f, 0.0f)), Vec3::forward, Vec3::right},
      {"AngleAxis with zero axis is identity", Quat::AngleAxis(90.0f, Vec3::zero), Vec3::forward, Vec3::forward},
      {"identity", Quat::identity, Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f)},
  };
  for (const TurnCase& c : cases) {
    EXPECT_VEC_NEAR(c.rotation * c.input, c.expected, 1e-5f) << c.name;
  }
}

// Quarter turns about different axes do not commute, so swapping two factors in Euler lands the
// vector on another axis. The pitch and yaw pair needs two input vectors, because forward alone
// ends up down in either order.
TEST(QuatTest, EulerAppliesZThenXThenY) {
  const TurnCase cases[] = {
      // Z first: up -> left; then yaw: left -> forward. (Y before Z would give left.)
      {"roll then yaw", Quat::Euler(0.0f, 90.0f, 90.0f), Vec3::up, Vec3::forward},
      // Z first: right -> up; then pitch: up -> forward. (X before Z would give up.)
      {"roll then pitch", Quat::Euler(90.0f, 0.0f, 90.0f), Vec3::right, Vec3::forward},
      // X first: forward -> down; yaw keeps down. (Y before X would give down too, so also check right.)
      {"pitch then yaw, forward", Quat::Euler(90.0f, 90.0f, 0.0f), Vec3::forward, Vec3::down},
      // X first keeps right; yaw: right -> back. (Y first: right -> back, then pitch: back -> up.)
      {"pitch then yaw, right", Quat::Euler(90.0f, 90.0f, 0.0f), Vec3::right, Vec3::back},
  };
  for (const TurnCase& c : cases) {
    EXPECT_VEC_NEAR(c.rotation * c.input, c.expected, 1e-5f) << c.name;
  }
  // The rightmost factor acts first, so this is 70 about Z, then 25 about X, then -40 about Y.
  // Uneven angles on all three axes at once catch mistakes that quarter turns can hide by
  // symmetry.
  const Quaternion composed =
      Quat::AngleAxis(-40.0f, Vec3::up) * Quat::AngleAxis(25.0f, Vec3::right) * Quat::AngleAxis(70.0f, Vec3::forward);
  EXPECT_SAME_ROTATION(Quat::Euler(25.0f, -40.0f, 70.0f), composed, 1e-3f);
  EXPECT_SAME_ROTATION(Quat::Euler(Vector3(25.0f, -40.0f, 70.0f)), composed, 1e-3f);
}

// Compares the angles themselves, which works only because every pitch here stays strictly between
// -90 and 90, where a rotation has one triple once its angles are wrapped. Negative and oversized
// inputs come back wrapped: -30 as 330, and 720 + 15 as 15.
TEST(QuatTest, EulerAnglesInvertsEulerIntoZeroTo360) {
  struct Case {
    Vector3 in, expected;
  };
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
      {{-30.0f, 45.0f, 10.0f}, {330.0f, 45.0f, 10.0f}},
      {{0.0f, -90.0f, 0.0f}, {0.0f, 270.0f, 0.0f}},
      {{80.0f, 200.0f, 300.0f}, {80.0f, 200.0f, 300.0f}},
      {{-85.0f, 359.0f, -1.0f}, {275.0f, 359.0f, 359.0f}},
      {{0.0f, 720.0f + 15.0f, 0.0f}, {0.0f, 15.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    const Vector3 out = Quat::EulerAngles(Quat::Euler(c.in));
    EXPECT_VEC_NEAR(out, c.expected, 2e-3f) << "Euler" << testing::Show(c.in);
    // The range is half-open, so a full turn has to come out as 0 and not as 360.
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(out[i], 0.0f);
      EXPECT_LT(out[i], 360.0f);
    }
  }
}

// Compares rotations and not angles, since beyond a pitch of 90 the triple that comes back may
// differ from the one put in: (120, 0, 0) and (60, 180, 180) are the same turn. The grid has 13 *
// 9 * 7 = 819 points, including pitches of exactly -90 and 90.
TEST(QuatTest, EulerAnglesRoundTripsTheRotationEverywhereIncludingGimbalLock) {
  for (float x = -180.0f; x <= 180.0f; x += 30.0f) {
    for (float y = -180.0f; y <= 180.0f; y += 45.0f) {
      for (float z = -180.0f; z <= 180.0f; z += 60.0f) {
        const Quaternion q = Quat::Euler(x, y, z);
        EXPECT_SAME_ROTATION(Quat::Euler(Quat::EulerAngles(q)), q, 0.05f) << x << " " << y << " " << z;
      }
    }
  }
  // Pitch of exactly +-90: only y - z (or y + z) is defined; z is folded into y.
  EXPECT_VEC_NEAR(Quat::EulerAngles(Quat::Euler(90.0f, 30.0f, 10.0f)), Vector3(90.0f, 20.0f, 0.0f), 0.05f);
  // Looking straight up keeps the sum, 30 + 10 = 40, whereas the +90 case above keeps the
  // difference, 30 - 10 = 20. The pitch of -90 reads back as 270 because of the wrapping.
  EXPECT_VEC_NEAR(Quat::EulerAngles(Quat::Euler(-90.0f, 30.0f, 10.0f)), Vector3(270.0f, 40.0f, 0.0f), 0.05f);
}

TEST(QuatTest, LookRotation) {
  EXPECT_SAME_ROTATION(Quat::LookRotation(Vec3::forward), Quat::identity, 1e-3f);
  EXPECT_SAME_ROTATION(Quat::LookRotation(Vec3::right), Quat::Euler(0.0f, 90.0f, 0.0f), 1e-3f);
  // A zero forward gives no direction to look in; the tolerance of 0 asks for identity itself, not
  // something close to it.
  EXPECT_SAME_ROTATION(Quat::LookRotation(Vector3(0.0f, 0.0f, 0.0f)), Quat::identity, 0.0f);

  // Looking down a slope: forward is kept exactly, up leans back but stays upward.
  const Vector3 dir = Vec3::Normalized(Vector3(0.0f, -1.0f, 2.0f));
  // The factor 4 shows that forward need not be unit length. With dir about (0, -0.447, 0.894),
  // the rotated up should be about (0, 0.894, 0.447), which the four checks below pin down one
  // axis at a time.
  const Quaternion q = Quat::LookRotation(dir * 4.0f);
  EXPECT_VEC_NEAR(q * Vec3::forward, dir, 1e-5f);
  EXPECT_VEC_NEAR(q * Vec3::right, Vec3::right, 1e-5f);
  EXPECT_GT((q * Vec3::up).y, 0.0f);
  EXPECT_NEAR(Vec3::Dot(q * Vec3::up, dir), 0.0f, 1e-5f);

  // A custom up rolls the rotation.
  const Quaternion rolled = Quat::LookRotation(Vec3::forward, Vec3::right);
  // Taking +Y to +X while +Z stays put is a roll of -90 about Z.
  EXPECT_VEC_NEAR(rolled * Vec3::up, Vec3::right, 1e-5f);
  EXPECT_VEC_NEAR(rolled * Vec3::forward, Vec3::forward, 1e-5f);

  // Up parallel to forward: forward is still honoured.
  EXPECT_VEC_NEAR(Quat::LookRotation(Vec3::up) * Vec3::forward, Vec3::up, 1e-5f);
  // When up lies along forward it cannot fix the roll, so only the forward axis is checked here.
  EXPECT_VEC_NEAR(Quat::LookRotation(Vec3::down, Vec3::up) * Vec3::forward, Vec3::down, 1e-5f);
}

TEST(QuatTest, FromToRotationTurnsOneDirectionOntoTheOther) {
  const std::pair<Vector3, Vector3> cases[] = {
      {Vec3::forward, Vec3::right},      {Vector3(1.0f, 2.0f, 3.0f), Vector3(-3.0f, 0.5f, 2.0f)},
      {Vec3::forward, Vec3::back},       {Vec3::up, Vec3::down},
      {Vec3::right, Vec3::right * 2.0f},
  };
  // Both sides are normalised because a rotation keeps length while the pairs differ in it. For
  // opposite directions any perpendicular axis gives a valid half turn, so the check looks at
  // where from lands and not at the quaternion.
  for (const auto& [from, to] : cases) {
    EXPECT_VEC_NEAR(Quat::FromToRotation(from, to) * Vec3::Normalized(from), Vec3::Normalized(to), 1e-5f)
        << testing::Show(from) << " -> " << testing::Show(to);
  }
  EXPECT_SAME_ROTATION(Quat::FromToRotation(Vec3::zero, Vec3::up), Quat::identity, 0.0f);
}

TEST(QuatTest, InverseUndoesTheRotation) {
  const Quaternion q = Quat::Euler(12.0f, -70.0f, 33.0f);
  EXPECT_SAME_ROTATION(q * Quat::Inverse(q), Quat::identity, 1e-3f);
  // Applies the two rotations to a vector in turn, so the quaternion-times-vector path is covered
  // as well as the product above.
  EXPECT_VEC_NEAR(Quat::Inverse(q) * (q * Vector3(1.0f, 2.0f, 3.0f)), Vector3(1.0f, 2.0f, 3.0f), 1e-5f);
}

// A quaternion and its negation are the same rotation, so a blend has to pick the nearer of the
// two. Without that, halfway from a to -b would be a yaw of -135 instead of 45.
TEST(QuatTest, InterpolationTakesTheShortWayAndClamps) {
  const Quaternion a = Quat::identity;
  const Quaternion b = Quat::Euler(0.0f, 90.0f, 0.0f);
  EXPECT_SAME_ROTATION(Quat::Slerp(a, b, 0.5f), Quat::Euler(0.0f, 45.0f, 0.0f), 1e-3f);
  EXPECT_SAME_ROTATION(Quat::Slerp(a, -b, 0.5f), Quat::Euler(0.0f, 45.0f, 0.0f), 1e-3f);  // -b is the same turn
  EXPECT_SAME_ROTATION(Quat::Slerp(a, b, 2.0f), b, 1e-3f);
  // With t = 2 the turn carries on past b to 2 * 90 = 180, where the clamped call above stops at
  // 90.
  EXPECT_SAME_ROTATION(Quat::SlerpUnclamped(a, b, 2.0f), Quat::Euler(0.0f, 180.0f, 0.0f), 1e-3f);
  // The usual slerp weights divide by the sine of the angle between the inputs, which is almost 0
  // here, so this covers nearly equal rotations.
  EXPECT_SAME_ROTATION(Quat::Slerp(a, Quat::Euler(0.0f, 0.001f, 0.0f), 0.5f), Quat::Euler(0.0f, 0.0005f, 0.0f), 1e-3f);
  EXPECT_SAME_ROTATION(Quat::Lerp(a, b, 0.5f), Quat::Euler(0.0f, 45.0f, 0.0f), 1e-3f);  // symmetric midpoint
  EXPECT_SAME_ROTATION(Quat::Lerp(a, -b, 1.0f), b, 1e-3f);
  EXPECT_SAME_ROTATION(Quat::Lerp(a, b, -1.0f), a, 1e-3f);
}

TEST(QuatTest, AngleAndRotateTowards) {
  const Quaternion b = Quat::Euler(0.0f, 90.0f, 0.0f);
  EXPECT_NEAR(Quat::Angle(Quat::identity, b), 90.0f, 1e-3f);
  // The dot product of b and -b is -1, yet they are the same turn, so its sign must not affect the
  // angle.
  EXPECT_NEAR(Quat::Angle(b, -b), 0.0f, 1e-3f);
  // A yaw of 270 is 90 the other way round, and the shorter angle is the one reported.
  EXPECT_NEAR(Quat::Angle(Quat::identity, Quat::Euler(0.0f, 270.0f, 0.0f)), 90.0f, 1e-2f);
  EXPECT_SAME_ROTATION(Quat::RotateTowards(Quat::identity, b, 30.0f), Quat::Euler(0.0f, 30.0f, 0.0f), 1e-3f);
  EXPECT_SAME_ROTATION(Quat::RotateTowards(Quat::identity, b, 200.0f), b, 1e-3f);
  // With no gap left there is no direction to step in, and the input must come back exactly.
  EXPECT_SAME_ROTATION(Quat::RotateTowards(b, b, 5.0f), b, 0.0f);
}

}  // namespace
}  // namespace eng
