/*
 * Tests the matrix helpers together with Ray and Plane. Transforms are built with TRS, applied to
 * known points, then inverted or decomposed to get the inputs back. The plane tests use
 * axis-aligned planes, so the expected distances can be read off the coordinates.
 */
#include "engine/math/matrix.h"

#include <gtest/gtest.h>

#include "engine/math/math_testing.h"
#include "engine/math/plane.h"

namespace eng {
namespace {

TEST(MatrixTest, TrsScalesThenRotatesThenTranslates) {
  const Vector3 pos(1.0f, 2.0f, 3.0f);
  const Quaternion rot = Quat::Euler(0.0f, 90.0f, 0.0f);
  const Matrix4x4 m = Matrix::TRS(pos, rot, Vector3(2.0f, 1.0f, 3.0f));
  // (0, 0, 1) -> scaled (0, 0, 3) -> turned to (3, 0, 0) -> moved.
  EXPECT_VEC_NEAR(Matrix::MultiplyPoint3x4(m, Vec3::forward), Vector3(4.0f, 2.0f, 3.0f), 1e-5f);
  EXPECT_VEC_NEAR(Matrix::MultiplyPoint(m, Vec3::forward), Vector3(4.0f, 2.0f, 3.0f), 1e-5f);
  // Right is scaled to (2, 0, 0) and the 90 degree yaw turns +X to -Z; the translation must not
  // show up in a direction.
  EXPECT_VEC_NEAR(Matrix::MultiplyVector(m, Vec3::right), Vector3(0.0f, 0.0f, -2.0f), 1e-5f);
  EXPECT_VEC_NEAR(Vector3(m * Vector4(Vec3::forward, 1.0f)), Vector3(4.0f, 2.0f, 3.0f), 1e-5f);
}

TEST(MatrixTest, MultiplyPointDividesByW) {
  Matrix4x4 m(1.0f);
  // Indexing is column first, so this sets the z entry of the bottom row.
  m[2][3] = 1.0f;  // w = z + 1
  // At z = 1, w is 2 and every component is halved; the 3x4 version below leaves the point alone.
  EXPECT_VEC_NEAR(Matrix::MultiplyPoint(m, Vector3(2.0f, 4.0f, 1.0f)), Vector3(1.0f, 2.0f, 0.5f), 1e-6f);
  EXPECT_VEC_NEAR(Matrix::MultiplyPoint3x4(m, Vector3(2.0f, 4.0f, 1.0f)), Vector3(2.0f, 4.0f, 1.0f), 1e-6f);
}

TEST(MatrixTest, InverseUndoesTrsAndIsZeroWhenSingular) {
  const Matrix4x4 m =
      Matrix::TRS(Vector3(-3.0f, 1.0f, 8.0f), Quat::Euler(20.0f, 40.0f, -60.0f), Vector3(1.0f, 2.0f, 0.5f));
  const Vector3 p(0.3f, -7.0f, 2.0f);
  EXPECT_VEC_NEAR(Matrix::MultiplyPoint3x4(Matrix::Inverse(m), Matrix::MultiplyPoint3x4(m, p)), p, 1e-4f);
  // A zero y scale makes the determinant exactly 0, so the zero matrix can be compared without a
  // tolerance.
  const Matrix4x4 flat = Matrix::TRS(Vec3::zero, Quat::identity, Vector3(1.0f, 0.0f, 1.0f));
  EXPECT_EQ(Matrix::Inverse(flat), Matrix4x4(0.0f));
}

TEST(MatrixTest, DecomposeRecoversTrs) {
  struct Case {
    Vector3 pos;
    Vector3 euler;
    Vector3 scale;
  };
  // The mirrored case negates x because GetLossyScale reports mirroring there. Negating y instead
  // would come back as a different but equivalent rotation and scale.
  const Case cases[] = {
      {{1.0f, 2.0f, 3.0f}, {10.0f, 20.0f, 30.0f}, {2.0f, 3.0f, 4.0f}},
      {{0.0f, -5.0f, 0.0f}, {0.0f, 180.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
      {{4.0f, 0.0f, -1.0f}, {-45.0f, 0.0f, 90.0f}, {-1.0f, 2.0f, 1.0f}},  // mirrored
  };
  for (const Case& c : cases) {
    Vector3 pos, scale;
    Quaternion rot;
    Matrix::Decompose(Matrix::TRS(c.pos, Quat::Euler(c.euler), c.scale), pos, rot, scale);
    EXPECT_VEC_NEAR(pos, c.pos, 1e-5f);
    EXPECT_VEC_NEAR(scale, c.scale, 1e-5f);
    // Compared as rotations because one rotation has many Euler triples; EulerAngles would report
    // -45 as 315, for example.
    EXPECT_SAME_ROTATION(rot, Quat::Euler(c.euler), 0.01f) << testing::Show(c.euler);
  }
}

TEST(RayTest, DirectionIsNormalised) {
  const Ray ray(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 5.0f));
  EXPECT_VEC_NEAR(ray.direction, Vec3::forward, 0.0f);
  // The direction of length 5 was made unit length, so the parameter 2 is a distance and not a
  // multiple of 5.
  EXPECT_VEC_NEAR(ray.GetPoint(2.0f), Vector3(1.0f, 0.0f, 2.0f), 0.0f);
}

TEST(PlaneTest, DistancesAreSignedAlongTheNormal) {
  // The normal shrinks to (0, 1, 0), and distance = -Dot(normal, point) = -2. The point's x and z
  // play no part.
  Plane plane(Vector3(0.0f, 3.0f, 0.0f), Vector3(7.0f, 2.0f, -1.0f));
  EXPECT_VEC_NEAR(plane.normal, Vec3::up, 0.0f);
  EXPECT_FLOAT_EQ(plane.distance, -2.0f);
  EXPECT_FLOAT_EQ(plane.GetDistanceToPoint(Vector3(0.0f, 5.0f, 0.0f)), 3.0f);
  EXPECT_FLOAT_EQ(plane.GetDistanceToPoint(Vector3(0.0f, -1.0f, 0.0f)), -3.0f);
  EXPECT_TRUE(plane.GetSide(Vector3(0.0f, 2.5f, 0.0f)));
  EXPECT_VEC_NEAR(plane.ClosestPointOnPlane(Vector3(4.0f, 9.0f, 1.0f)), Vector3(4.0f, 2.0f, 1.0f), 1e-6f);
  // Flipping negates normal and distance together, so the plane keeps its points and only the sign
  // of distances changes.
  EXPECT_FLOAT_EQ(plane.flipped().GetDistanceToPoint(Vector3(0.0f, 5.0f, 0.0f)), -3.0f);

  plane.SetNormalAndPosition(Vec3::forward, Vector3(0.0f, 0.0f, 10.0f));
  EXPECT_FLOAT_EQ(plane.GetDistanceToPoint(Vec3::zero), -10.0f);

  const Plane tri = Plane::FromPoints(Vec3::zero, Vec3::right, Vec3::forward);  // right x forward = down
  EXPECT_VEC_NEAR(tri.normal, Vec3::down, 1e-6f);
}

TEST(PlaneTest, RaycastHitsOnlyInFront) {
  const Plane ground(Vec3::up, Vec3::zero);
  float enter = -1.0f;
  EXPECT_TRUE(ground.Raycast(Ray(Vector3(3.0f, 100.0f, 0.0f), Vec3::down), enter));
  EXPECT_FLOAT_EQ(enter, 100.0f);
  EXPECT_TRUE(ground.Raycast(Ray(Vector3(0.0f, 10.0f, 0.0f), Vector3(0.0f, -1.0f, 1.0f)), enter));
  // The ray drops 10 along a 45 degree slope, so the distance is 10 * sqrt(2), not 10.
  EXPECT_NEAR(enter, 10.0f * std::sqrt(2.0f), 1e-4f);
  EXPECT_FALSE(ground.Raycast(Ray(Vector3(0.0f, -5.0f, 0.0f), Vec3::down), enter));
  // The plane lies behind the origin: the call returns false but still reports the signed
  // distance.
  EXPECT_FLOAT_EQ(enter, -5.0f);
  EXPECT_FALSE(ground.Raycast(Ray(Vector3(0.0f, 5.0f, 0.0f), Vec3::forward), enter));
  // A parallel ray resets enter to 0, replacing the -5 left by the previous call.
  EXPECT_EQ(enter, 0.0f);
}

}  // namespace
}  // namespace eng
