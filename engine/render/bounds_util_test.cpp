/*
 * Checks box transforms and frustum culling against results worked out by hand.
 */
#include "engine/render/bounds_util.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/math/math_testing.h"
#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"

namespace eng {
namespace {

TEST(BoundsUtilTest, TransformedBoxHoldsTheRotatedCorners) {
  Bounds b({1, 0, 0}, {2, 2, 2});
  // Bounds takes the full size, so the extents are 1, and 2 after scaling. Turning by 45 degrees
  // mixes x and z to 2 · 0.707 + 2 · 0.707 = 2.83. The centre goes to (2, 0, 0), then (1.41, 0,
  // -1.41), then up by 5.
  Bounds t = TransformBounds(b, Matrix::TRS({0, 5, 0}, Quat::Euler(0, 45, 0), Vector3(2)));
  float r = std::sqrt(2.0f) * 2.0f;  // half-diagonal of the scaled 2 × 2 face
  EXPECT_VEC_NEAR(t.extents, Vector3(r, 2, r), 1e-4f);
  EXPECT_VEC_NEAR(t.center, Vector3(std::sqrt(2.0f), 5, -std::sqrt(2.0f)), 1e-4f);
}

TEST(BoundsUtilTest, FrustumKeepsWhatIsInFrontAndInsideTheClipPlanes) {
  Matrix4x4 vp = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);  // camera at the origin
  Frustum f = Frustum::FromMatrix(vp);
  struct Case {
    Vector3 centre;
    float size;
    bool visible;
  };
  // At z = 10 the view reaches 10 · tan 30° = 5.77 sideways, so the box at 6.2, starting at 5.7,
  // is visible. The box at -0.4 ends at z = 0.1, before the near plane.
  const Case cases[] = {{{0, 0, 10}, 1, true},    {{0, 0, -10}, 1, false},   {{0, 0, 150}, 1, false},
                        {{0, 0, 99.8f}, 1, true}, {{40, 0, 10}, 1, false},   {{6.2f, 0, 10}, 1, true},
                        {{0, 0, 0}, 1, true},     {{0, 0, -0.4f}, 1, false}, {{0, -30, 10}, 1, false}};
  for (const Case& c : cases)
    EXPECT_EQ(f.Intersects(Bounds(c.centre, Vector3(c.size))), c.visible)
        << c.centre.x << " " << c.centre.y << " " << c.centre.z;
}

}  // namespace
}  // namespace eng
