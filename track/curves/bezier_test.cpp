/*
 * Checks the Bezier helpers in the order they build on each other: point evaluation, then the
 * arc-length table, then lookup by fraction of length. A straight curve gives results that can be
 * worked out by hand, and a bent one checks properties that must hold for other shapes. The
 * remaining cases pin down small sample counts, tables of zero length and empty tables.
 */
#include "track/curves/bezier.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/math/vector3.h"

namespace {

using eng::Vector3;

// Compares each component on its own, so a failure names the axis.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Inner points at thirds: the parameter is proportional to arc length.
const Bezier::BezierCurve kStraight({0, 0, 0}, {0, 0, 3}, {0, 0, 6}, {0, 0, 9});
// An S-shaped descent in the Y-Z plane that leaves and arrives heading along +Z, dropping 10 over
// a run of 20.
const Bezier::BezierCurve kBent({0, 0, 0}, {0, 0, 10}, {0, -10, 10}, {0, -10, 20});

// At t = 0.5 the bent curve gives (0, -5, 10): y is (0 + 0 - 30 - 10) / 8 and z is (0 + 30 + 30 +
// 20) / 8.
TEST(Bezier, CubicPointWeightsTheFourPoints) {
  ExpectNear(Bezier::CalculateCubicBezierPoint(0.0f, kBent), kBent.start);
  ExpectNear(Bezier::CalculateCubicBezierPoint(1.0f, kBent), kBent.end);
  // u = t = 0.5: (P0 + 3 P1 + 3 P2 + P3) / 8.
  ExpectNear(Bezier::CalculateCubicBezierPoint(0.5f, kBent),
             (kBent.start + 3.0f * kBent.startTangeant + 3.0f * kBent.endTangeant + kBent.end) / 8.0f);
  // Not clamped: t = 2 extrapolates along the straight line.
  ExpectNear(Bezier::CalculateCubicBezierPoint(2.0f, kStraight), Vector3(0, 0, 18), 1e-4f);
}

// Twenty samples span 19 intervals, hence the division by 19. The length is summed again in the
// same order as the table does it.
TEST(Bezier, SamplesAreEvenInTAndAccumulateChords) {
  const auto def = Bezier::GenerateBezierPoints(20, kBent);
  ASSERT_EQ(def.points.size(), 20u);
  float length = 0.0f;
  for (size_t k = 0; k < def.points.size(); ++k) {
    const auto& s = def.points[k];
    EXPECT_NEAR(s.t, static_cast<float>(k) / 19.0f, 1e-6f) << k;
    ExpectNear(s.point, Bezier::CalculateCubicBezierPoint(s.t, kBent));
    if (k > 0) length += eng::Vec3::Distance(def.points[k - 1].point, s.point);
    EXPECT_FLOAT_EQ(s.distFromStart, length) << k;
  }
  EXPECT_EQ(def.points.front().distFromStart, 0.0f);
  EXPECT_EQ(def.points.back().distFromStart, def.totalLength);
  EXPECT_EQ(def.linkedCurve, kBent);
  // The chord polyline is a little shorter than the curve, longer than the end-to-end chord.
  EXPECT_GT(def.totalLength, eng::Vec3::Distance(kBent.start, kBent.end));
}

TEST(Bezier, TooFewSamplesAreRaisedToTwoWithAWarning) {
  for (int n : {1, 0, -5}) {
    eng::LogCapture log;
    const auto def = Bezier::GenerateBezierPoints(n, kStraight);
    ASSERT_EQ(def.points.size(), 2u) << n;
    // With two samples the step is exactly 1, so t can be compared without a tolerance, and the
    // single chord is the full 9 units.
    EXPECT_EQ(def.points[1].t, 1.0f);
    EXPECT_NEAR(def.totalLength, 9.0f, 1e-5f);
    EXPECT_EQ(log.Count(eng::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("GenerateBezierPoints should be called with  numberOfPoints > 2"));
  }
  // Two is the smallest count accepted as given, so nothing may be logged.
  eng::LogCapture log;
  Bezier::GenerateBezierPoints(2, kStraight);
  EXPECT_EQ(log.entries().size(), 0u);
}

// The straight curve is 9 units long, so fractions 0.5 and 0.25 must land at z = 4.5 and 2.25.
TEST(Bezier, ConstantSpeedPointFollowsArcLength) {
  const auto def = Bezier::GenerateBezierPoints(20, kStraight);
  ExpectNear(Bezier::CalculateBezierConstantSpeedPoint(0.5f, def), Vector3(0, 0, 4.5f));
  ExpectNear(Bezier::CalculateBezierConstantSpeedPoint(0.25f, def), Vector3(0, 0, 2.25f));
  // Ends return the end samples exactly, whatever lies beyond.
  for (float t : {0.0f, -1.0f}) EXPECT_EQ(Bezier::CalculateBezierConstantSpeedPoint(t, def), def.points.front().point);
  for (float t : {1.0f, 3.0f}) EXPECT_EQ(Bezier::CalculateBezierConstantSpeedPoint(t, def), def.points.back().point);

  // On a bent curve, equal steps of t give (nearly) equal steps of distance.
  const auto bent = Bezier::GenerateBezierPoints(200, kBent);
  Vector3 prev = Bezier::CalculateBezierConstantSpeedPoint(0.0f, bent);
  for (int i = 1; i <= 10; ++i) {
    const Vector3 p = Bezier::CalculateBezierConstantSpeedPoint(i / 10.0f, bent);
    // The allowance is 1% of the total length, which is a tenth of one step. It absorbs the
    // difference between the straight distance measured here and the length along the curve.
    EXPECT_NEAR(eng::Vec3::Distance(prev, p), bent.totalLength / 10.0f, bent.totalLength * 0.01f) << i;
    prev = p;
  }
}

TEST(Bezier, DegenerateTablesGiveTheZeroVector) {
  const Vector3 o(0, 0, 0);
  const auto def = Bezier::GenerateBezierPoints(20, Bezier::BezierCurve(o, o, o, o));
  EXPECT_EQ(def.totalLength, 0.0f);
  // Only fractions strictly inside 0..1 reach the search through the samples; the ends return a
  // sample directly.
  for (float t : {0.01f, 0.5f, 0.99f}) EXPECT_EQ(Bezier::CalculateBezierConstantSpeedPoint(t, def), eng::Vec3::zero);

  // Zero length anywhere: no sample lies beyond the target, so no point is found.
  const Vector3 p(3, 4, 5);
  // The point lies away from the origin, so the zero vector returned by a failed search can be
  // told apart from a sample.
  Bezier::BezierCurvePointsDef still;
  still.points = {{p, 0.0f, 0.0f}, {p, 0.5f, 0.0f}, {p, 1.0f, 0.0f}};
  still.linkedCurve = Bezier::BezierCurve(p, p, p, p);
  EXPECT_EQ(Bezier::CalculateBezierConstantSpeedPoint(0.5f, still), eng::Vec3::zero);
  EXPECT_EQ(Bezier::CalculateBezierConstantSpeedPoint(0.0f, still), p);
  EXPECT_EQ(Bezier::CalculateBezierConstantSpeedPoint(1.0f, still), p);

  const Bezier::BezierCurvePointsDef empty;
  // The empty check comes before the end checks, so even fractions outside 0..1 give zero rather
  // than read a missing sample.
  for (float t : {-1.0f, 0.5f, 2.0f}) EXPECT_EQ(Bezier::CalculateBezierConstantSpeedPoint(t, empty), eng::Vec3::zero);
}

}  // namespace
