/*
 * Checks the point conversions against known values and against each other, then how cameras enter
 * and leave the lists behind Camera::main and allCameras. Each test creates a World first, because
 * Screen and the static camera functions act on the current one.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/math_testing.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/platform/screen.h"

namespace eng {
namespace {

// The default tag makes the camera a candidate for Camera::main.
Camera* MakeCamera(const Vector3& pos, const Quaternion& rot, const char* tag = "MainCamera") {
  GameObject* go = GameObject::Create("Cam");
  go->set_tag(tag);
  go->transform().SetPositionAndRotation(pos, rot);
  return go->AddComponent<Camera>();
}

TEST(CameraTest, ProjectsLeftHandedWithTheOriginAtTheBottomLeft) {
  World world;
  Screen::SetResolution(200, 100);
  Camera* cam = MakeCamera(Vector3(0), Quat::identity);
  // A point on the axis lands in the middle of the 200 × 100 screen and keeps its distance of 10
  // as z.
  EXPECT_VEC_NEAR(cam->WorldToScreenPoint({0, 0, 10}), Vector3(100, 50, 10), 1e-3f);
  Vector3 right = cam->WorldToScreenPoint({1, 0, 10});
  Vector3 up = cam->WorldToScreenPoint({0, 1, 10});
  EXPECT_GT(right.x, 100.0f);
  EXPECT_NEAR(right.y, 50.0f, 1e-3f);
  EXPECT_GT(up.y, 50.0f);
  // The top edge of the view is fieldOfView/2 above the axis.
  float top = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
  EXPECT_VEC_NEAR(cam->WorldToViewportPoint({0, top, 10}), Vector3(0.5f, 1.0f, 10.0f), 1e-4f);
  EXPECT_LT(cam->WorldToViewportPoint({0, 0, -3}).z, 0.0f);
}

TEST(CameraTest, ScreenPointToRayRoundTripsWorldToScreenPoint) {
  World world;
  Screen::SetResolution(540, 960);
  const Quaternion rotations[] = {Quat::identity, Quat::Euler(30, 0, 0), Quat::Euler(-10, 135, 0),
                                  Quat::Euler(15, -60, 20)};
  // The last point lies just past the near plane at 0.3, so little of the ray is left to reach it.
  const Vector3 points[] = {{0, 0, 5}, {2, -1, 8}, {-3, 4, 20}, {0.5f, 0.25f, 0.6f}};
  for (const Quaternion& q : rotations) {
    Camera* cam = MakeCamera(Vector3(1, 2, 3), q, "Untagged");
    for (const Vector3& local : points) {
      // The camera's object isn't scaled, so local.z is exactly the depth expected back from the
      // projection.
      Vector3 world = cam->transform().TransformPoint(local);  // in front of the camera
      Vector3 s = cam->WorldToScreenPoint(world);
      EXPECT_NEAR(s.z, local.z, 1e-3f);
      Ray ray = cam->ScreenPointToRay(s);
      // The ray starts on the near plane: its distance is measured along forward, since along a
      // slanted ray it would be longer.
      EXPECT_NEAR(Vec3::Dot(ray.origin - cam->transform().position(), cam->transform().forward()), cam->nearClipPlane,
                  1e-3f);
      // The ray passes through the point.
      float along = Vec3::Dot(world - ray.origin, ray.direction);
      EXPECT_GT(along, 0.0f);
      EXPECT_LT(Vec3::Distance(ray.GetPoint(along), world), 1e-3f);
      // The way back is unique only because s kept its depth; x and y alone stand for a whole ray.
      EXPECT_VEC_NEAR(cam->ScreenToWorldPoint(s), world, 2e-3f);
      EXPECT_VEC_NEAR(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world, 2e-3f);
    }
  }
}

TEST(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
  World world;
  Camera* other = MakeCamera(Vector3(0), Quat::identity, "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* main = MakeCamera(Vector3(0), Quat::identity);
  EXPECT_EQ(Camera::main(), main);
  // Disabling the component and deactivating its object must each take the camera out of the list,
  // and undoing either must bring it back.
  main->set_enabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  main->set_enabled(true);
  main->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  main->gameObject().SetActive(true);
  // other was registered first, so main leading the list shows that depth decides.
  other->depth = 5;
  main->depth = -1;
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{main, other}));
  // Destruction has to unregister the camera as well, or main() would follow a dangling pointer.
  world.DestroyImmediate(&main->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace eng
