// The shared slope rule, tested here with its first user (the piste colours).
#include "defs/slope_class.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "defs/player_def.h"
#include "engine/math/mathf.h"

namespace {

using eng::Vector3;

// Upward normal of ground that rises by `slope` degrees along +Z, leaning sideways by `roll`.
Vector3 GroundNormal(float slope, float roll = 0.0f) {
  const float a = slope * eng::Mathf::Deg2Rad, r = roll * eng::Mathf::Deg2Rad;
  return {std::sin(r), std::cos(a) * std::cos(r), -std::sin(a) * std::cos(r)};
}

TEST(SlopeClass, GroundAngleIsTheSignedSlopeAlongTravel) {
  const Vector3 right(1, 0, 0);
  for (float slope : {0.0f, 1.0f, -1.0f, 8.0f, -30.0f, 60.0f}) {
    EXPECT_NEAR(GroundSlopeAngle(GroundNormal(slope), right), slope, 1e-3f) << slope;
    // A sideways lean is ignored: only the part of the normal in the travel plane counts.
    EXPECT_NEAR(GroundSlopeAngle(GroundNormal(slope, 25.0f), right), slope, 1e-3f) << slope;
  }
  // Ground turned away from +Z, measured along its own direction: the same slope at any heading
  // (the world-x part of the normal is the turn, not a lean).
  for (float yaw : {35.0f, -56.0f, 90.0f, 150.0f}) {
    const float r = yaw * eng::Mathf::Deg2Rad;
    const Vector3 turnedRight(std::cos(r), 0, -std::sin(r));
    for (float slope : {-20.0f, -4.0f, 12.0f}) {
      const Vector3 n = GroundNormal(slope, 10.0f);
      const Vector3 turned(n.x * std::cos(r) + n.z * std::sin(r), n.y, -n.x * std::sin(r) + n.z * std::cos(r));
      EXPECT_NEAR(GroundSlopeAngle(turned, turnedRight), slope, 1e-3f) << yaw << " " << slope;
    }
  }
  // Facing the other way (right axis reversed) turns a descent into a climb.
  EXPECT_NEAR(GroundSlopeAngle(GroundNormal(-10), Vector3(-1, 0, 0)), 10.0f, 1e-3f);
  // Against a reference other than up (the rider's horizontal velocity): angle from n to it.
  EXPECT_NEAR(GroundSlopeAngle(GroundNormal(0), Vector3(0, 0, 1), right), 90.0f, 1e-3f);
  // Degenerate normals measure 0, which is no slope at all.
  EXPECT_EQ(GroundSlopeAngle(Vector3(1, 0, 0), right), 0.0f);
  EXPECT_EQ(GroundSlopeAngle(Vector3(0, 0, 0), right), 0.0f);
  EXPECT_EQ(SlopeSignedAngle(Vector3(0, 1, 0), Vector3(0, 0, 1), right), 90.0f);
  EXPECT_EQ(SlopeSignedAngle(Vector3(0, 0, 1), Vector3(0, 1, 0), right), -90.0f);
}

TEST(SlopeClass, ThresholdsAreStrict) {
  PlayerDef player;  // -1 and 8
  struct Case {
    float angle;
    SlopeClass expected;
  };
  for (Case c : {Case{-20, SlopeClass::Good}, Case{-1.001f, SlopeClass::Good}, Case{-1, SlopeClass::Normal},
                 Case{0, SlopeClass::Normal}, Case{8, SlopeClass::Normal}, Case{8.001f, SlopeClass::Bad}})
    EXPECT_EQ(ClassifySlope(c.angle, player), c.expected) << c.angle;
  // Good is checked first when the thresholds overlap.
  EXPECT_EQ(ClassifySlope(5, 10, 0), SlopeClass::Good);
  // Without the Good class a steep descent is Normal, a steep climb still Bad.
  const float never = -std::numeric_limits<float>::infinity();
  EXPECT_EQ(ClassifySlope(-20, never, 8), SlopeClass::Normal);
  EXPECT_EQ(ClassifySlope(20, never, 8), SlopeClass::Bad);
}

}  // namespace
