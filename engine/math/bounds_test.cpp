/*
 * Checks the 3D Bounds box and the 2D Rect, whose edge rules differ: Bounds counts its faces as
 * inside and touching boxes as intersecting, while Rect leaves out its far edges and needs shared
 * area to overlap. Corner values are compared with zero tolerance, as the inputs are small numbers
 * that floats hold exactly.
 */
#include "engine/math/bounds.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/math/math_testing.h"
#include "engine/math/rect.h"

namespace eng {
namespace {

TEST(BoundsTest, EncapsulateGrowsToHoldPointsAndBoxes) {
  // A zero-size box at the first point keeps the origin from being included.
  Bounds b(Vector3(1.0f, 1.0f, 1.0f), Vec3::zero);
  b.Encapsulate(Vector3(3.0f, -1.0f, 1.0f));
  b.Encapsulate(Vector3(2.0f, 0.0f, 5.0f));
  EXPECT_VEC_NEAR(b.min(), Vector3(1.0f, -1.0f, 1.0f), 0.0f);
  EXPECT_VEC_NEAR(b.max(), Vector3(3.0f, 1.0f, 5.0f), 0.0f);
  EXPECT_VEC_NEAR(b.center, Vector3(2.0f, 0.0f, 3.0f), 0.0f);
  EXPECT_VEC_NEAR(b.size(), Vector3(2.0f, 2.0f, 4.0f), 0.0f);

  // The added box spans (9, -2, -1) to (11, 2, 1), so it moves the lower y and z faces and the
  // upper x and y faces.
  b.Encapsulate(Bounds(Vector3(10.0f, 0.0f, 0.0f), Vector3(2.0f, 4.0f, 2.0f)));
  EXPECT_VEC_NEAR(b.min(), Vector3(1.0f, -2.0f, -1.0f), 0.0f);
  EXPECT_VEC_NEAR(b.max(), Vector3(11.0f, 2.0f, 5.0f), 0.0f);

  // A point already inside changes nothing.
  const Bounds before = b;
  b.Encapsulate(Vector3(2.0f, 0.0f, 0.0f));
  EXPECT_EQ(b, before);
}

TEST(BoundsTest, ADefaultBoxKeepsTheOriginWhileFromPointsDoesNot) {
  const std::vector<Vector3> points = {{5.0f, 5.0f, 5.0f}, {7.0f, 6.0f, 5.0f}};
  Bounds fromDefault;
  for (const Vector3& p : points) fromDefault.Encapsulate(p);
  // The lower corner is still at 0 although the points start at 5.
  EXPECT_VEC_NEAR(fromDefault.min(), Vec3::zero, 0.0f);

  const Bounds tight = Bounds::FromPoints(points);
  EXPECT_VEC_NEAR(tight.min(), Vector3(5.0f, 5.0f, 5.0f), 0.0f);
  EXPECT_VEC_NEAR(tight.max(), Vector3(7.0f, 6.0f, 5.0f), 0.0f);
  EXPECT_EQ(Bounds::FromPoints({}), Bounds());
}

TEST(BoundsTest, ContainsAndIntersectsIncludeTheFaces) {
  // Size 2 means the box runs from -1 to 1 on each axis.
  const Bounds b(Vec3::zero, Vector3(2.0f));
  EXPECT_TRUE(b.Contains(Vector3(1.0f, 1.0f, 1.0f)));
  EXPECT_TRUE(b.Contains(Vec3::zero));
  EXPECT_FALSE(b.Contains(Vector3(1.001f, 0.0f, 0.0f)));
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(2.0f, 0.0f, 0.0f), Vector3(2.0f))));  // touching
  // This box starts at x = 2.1 - 1 = 1.1, just past the face at 1.
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.1f, 0.0f, 0.0f), Vector3(2.0f))));
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(0.0f, 0.0f, -3.0f), Vector3(2.0f))));  // apart on one axis only
  EXPECT_TRUE(b.Intersects(Bounds(Vec3::zero, Vector3(0.5f))));                   // nested
  EXPECT_VEC_NEAR(b.ClosestPoint(Vector3(5.0f, 0.5f, -3.0f)), Vector3(1.0f, 0.5f, -1.0f), 0.0f);
  // The nearest point is (1, 1, 0), so the offsets are 3 and 4.
  EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(4.0f, 5.0f, 0.0f)), 9.0f + 16.0f);
}

TEST(BoundsTest, ExpandGrowsTheSize) {
  Bounds b(Vector3(1.0f), Vector3(2.0f));
  b.Expand(2.0f);
  // Each face moves out by 1, so the size goes from 2 to 4 and the centre stays.
  EXPECT_VEC_NEAR(b.size(), Vector3(4.0f), 0.0f);
  EXPECT_VEC_NEAR(b.center, Vector3(1.0f), 0.0f);
  b.Expand(Vector3(0.0f, 2.0f, -2.0f));
  // A negative amount shrinks that axis: 4 - 2 = 2.
  EXPECT_VEC_NEAR(b.size(), Vector3(4.0f, 6.0f, 2.0f), 0.0f);
}

TEST(RectTest, ContainsIsHalfOpenAndOverlapsNeedsSharedArea) {
  const Rect r(0.0f, 0.0f, 10.0f, 5.0f);
  EXPECT_TRUE(r.Contains(Vector2(0.0f, 0.0f)));
  EXPECT_TRUE(r.Contains(Vector2(9.99f, 4.99f)));
  EXPECT_FALSE(r.Contains(Vector2(10.0f, 2.0f)));
  EXPECT_FALSE(r.Contains(Vector2(5.0f, -0.01f)));
  EXPECT_TRUE(r.Overlaps(Rect(9.0f, 4.0f, 5.0f, 5.0f)));
  EXPECT_FALSE(r.Overlaps(Rect(10.0f, 0.0f, 5.0f, 5.0f)));  // edge to edge
  EXPECT_VEC_NEAR(r.center(), Vector2(5.0f, 2.5f), 0.0f);
  EXPECT_VEC_NEAR(r.max(), Vector2(10.0f, 5.0f), 0.0f);
}

TEST(RectTest, NegativeSizesStillGiveOrderedCorners) {
  // From (10, 5) the negative size reaches back to the origin, so min() and max() have to swap the
  // corners.
  const Rect r(10.0f, 5.0f, -10.0f, -5.0f);
  EXPECT_VEC_NEAR(r.min(), Vector2(0.0f, 0.0f), 0.0f);
  EXPECT_VEC_NEAR(r.max(), Vector2(10.0f, 5.0f), 0.0f);
  EXPECT_TRUE(r.Contains(Vector2(5.0f, 2.0f)));
  // MinMaxRect takes two corners, so the size is (4 - 1, 6 - 2).
  EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 4.0f, 6.0f), Rect(1.0f, 2.0f, 3.0f, 4.0f));
}

}  // namespace
}  // namespace eng
