/*
 * Checks the small utilities against values worked out by hand: frustum sizes, vector swizzles,
 * and components that place, hide, turn or sort their object. Each test that needs objects makes
 * its own world before creating any, so nothing carries over through the scene. Some components
 * act as soon as they are added or enabled, others only on a direct call, a tick or a focus
 * change, and the tests trigger each accordingly.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/recording_android_bridge.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "toolkit/core/vector_swizzle.h"
#include "toolkit/utils/camera_utils.h"
#include "toolkit/utils/disable_on_start.h"
#include "toolkit/utils/facing_camera.h"
#include "toolkit/utils/particle_system_extensions.h"
#include "toolkit/utils/place_between.h"
#include "toolkit/utils/screen_autorotation.h"
#include "toolkit/utils/sorting_layer.h"

namespace {

using namespace Ovix::MoxaToolkit;

TEST(CameraUtilsTest, FrustumSizesAtADepth) {
  eng::World world;
  auto* go = eng::GameObject::Create("Cam");
  auto* cam = go->AddComponent<eng::Camera>();
  cam->fieldOfView = 90.0f;  // tan(45°) = 1
  // From z = -20, the depths 10 and -50 are both 30 away, so both give a height of 60.
  go->transform().set_position({0, 10, -20});
  // Read from the camera, so the expected widths hold for whatever aspect it has.
  const float aspect = cam->aspect();
  EXPECT_NEAR(CameraUtils::GetFrustumHeightAtZ(*cam, 10), 60.0f, 1e-3f);   // 2 × 30 × 1
  EXPECT_NEAR(CameraUtils::GetFrustumHeightAtZ(*cam, -50), 60.0f, 1e-3f);  // behind counts by distance
  EXPECT_NEAR(CameraUtils::GetFrustumWidthAtZ(*cam, 10), 60.0f * aspect, 1e-3f);
  // The edges lie half the height, 30, above and below the camera's y of 10, which gives 40 and
  // -20.
  const auto b = CameraUtils::GetCamBounds(*cam, 10);
  EXPECT_NEAR(b.top, 40.0f, 1e-3f);
  EXPECT_NEAR(b.bottom, -20.0f, 1e-3f);
  // The camera depth where the view is 12 wide at z = 5, and the width found there.
  const float z = CameraUtils::GetCamZForFrustumWidthAtZ(*cam, 5, 12);
  // Half the width is 6, and with a tangent of 1 the distance is 6 / aspect, taken off the target
  // depth 5.
  EXPECT_NEAR(z, 5 - 12 / (2 * aspect), 1e-3f);
  go->transform().set_position({0, 10, z});
  EXPECT_NEAR(CameraUtils::GetFrustumWidthAtZ(*cam, 5), 12.0f, 1e-3f);
}

// All components differ, so a wrong order shows. The letters name the source components in turn:
// zxy of (1, 2, 3) takes z, x, y and gives (3, 1, 2).
TEST(VectorSwizzleTest, ComponentsInTheOrderOfTheName) {
  const eng::Vector3 v(1, 2, 3);
  EXPECT_EQ(VectorSwizzle::yx(eng::Vector2(1, 2)), eng::Vector2(2, 1));
  EXPECT_EQ(VectorSwizzle::yx(v), eng::Vector2(2, 1));
  EXPECT_EQ(VectorSwizzle::xy(v), eng::Vector2(1, 2));
  EXPECT_EQ(VectorSwizzle::Extend(eng::Vector2(1, 2), 9), eng::Vector3(1, 2, 9));
  EXPECT_EQ(VectorSwizzle::xzy(v), eng::Vector3(1, 3, 2));
  EXPECT_EQ(VectorSwizzle::zxy(v), eng::Vector3(3, 1, 2));
  EXPECT_EQ(VectorSwizzle::zyx(v), eng::Vector3(3, 2, 1));
  EXPECT_EQ(VectorSwizzle::yxz(v), eng::Vector3(2, 1, 3));
  EXPECT_EQ(VectorSwizzle::yzx(v), eng::Vector3(2, 3, 1));
}

TEST(SmallComponentsTest, PlaceBetweenDisableOnStartFacingCameraSortingLayer) {
  eng::World world;
  auto* a = eng::GameObject::Create("A");
  auto* b = eng::GameObject::Create("B");
  a->transform().set_position({0, 0, 0});
  b->transform().set_position({4, 2, -6});
  auto* mid = eng::GameObject::Create("Mid")->AddComponent<PlaceBetween>();
  mid->obj1 = &a->transform();
  mid->Place();  // one end missing: nothing
  EXPECT_EQ(mid->transform().position(), eng::Vector3(0));
  mid->obj2 = &b->transform();
  mid->Place();
  EXPECT_EQ(mid->transform().position(), eng::Vector3(2, 1, -3));

  // The object is active when the component is added, so it is enabled and hides the object at
  // once, without a tick.
  auto* hidden = eng::GameObject::Create("Hidden");
  hidden->AddComponent<DisableOnStart>();
  EXPECT_FALSE(hidden->activeSelf());
  hidden->SetActive(true);  // only the first enabling hides it
  EXPECT_TRUE(hidden->activeSelf());

  auto* camGo = eng::GameObject::Create("Main");
  // The tag makes this the main camera, which is the one FacingCamera copies.
  camGo->set_tag("MainCamera");
  camGo->AddComponent<eng::Camera>();
  camGo->transform().set_rotation(eng::Quaternion(glm::radians(eng::Vector3(10, 20, 0))));
  auto* billboard = eng::GameObject::Create("Board")->AddComponent<FacingCamera>();
  world.Tick(0.01f);
  // The rotation left between the two should be none. Since q and -q are the same rotation, w may
  // be 1 or -1, hence the absolute value.
  const eng::Quaternion diff = billboard->transform().rotation() * glm::inverse(camGo->transform().rotation());
  EXPECT_NEAR(std::abs(diff.w), 1.0f, 1e-5f);

  auto* rGo = eng::GameObject::Create("R");
  auto* renderer = rGo->AddComponent<eng::MeshRenderer>();
  // Inactive first, so Awake, which applies the order, waits until SortingOrder has been set.
  rGo->SetActive(false);
  auto* sorting = rGo->AddComponent<SortingLayer>();
  sorting->SortingOrder = 5;
  EXPECT_EQ(sorting->SortingLayerName, "Default");
  rGo->SetActive(true);
  EXPECT_EQ(renderer->sortingOrder, 5);
}

TEST(SmallComponentsTest, ParticleSetPlayingOnlyChangesWhatDiffers) {
  eng::World world;
  auto* ps = eng::GameObject::Create("Fx")->AddComponent<eng::ParticleSystem>();
  // Makes sure the system is stopped, whether or not it began to play when it was added.
  ps->Stop();
  ParticleSystemExtensions::SetPlaying(*ps, true);
  EXPECT_TRUE(ps->isPlaying());
  ParticleSystemExtensions::SetPlaying(*ps, true);
  EXPECT_TRUE(ps->isPlaying());
  ParticleSystemExtensions::SetPlaying(*ps, false);
  EXPECT_FALSE(ps->isPlaying());
}

TEST(SmallComponentsTest, ScreenAutorotationFollowsTheDeviceSetting) {
  eng::World world;
  auto& bridge = eng::PlatformServices::Get().InstallAndroidBridge<eng::RecordingAndroidBridge>();
  auto* rot = eng::GameObject::Create("Rot")->AddComponent<ScreenAutorotation>();
  // Switching on, off and on again shows that each focus reads the setting anew. The value 2 shows
  // that only 1 allows rotation.
  for (auto [setting, expected] : {std::pair{1, true}, {0, false}, {1, true}, {2, false}}) {
    bridge.device().systemSettings["accelerometer_rotation"] = setting;
    world.NotifyFocus(true);
    EXPECT_EQ(eng::Screen::autorotateToPortrait(), expected) << setting;
    EXPECT_EQ(eng::Screen::autorotateToLandscapeLeft(), expected);
    EXPECT_EQ(eng::Screen::autorotateToLandscapeRight(), expected);
    EXPECT_EQ(eng::Screen::autorotateToPortraitUpsideDown(), expected);
    // The orientation stays automatic even while all four directions are forbidden.
    EXPECT_EQ(eng::Screen::orientation(), eng::ScreenOrientation::AutoRotation);
  }
  // Losing the focus reads nothing; an unreadable setting counts as off.
  bridge.device().systemSettings["accelerometer_rotation"] = 1;
  // The setting is now 1 but the last one applied was 2, so a flag that stays false shows that
  // nothing was read.
  world.NotifyFocus(false);
  EXPECT_FALSE(eng::Screen::autorotateToPortrait());
  bridge.device().systemSettings.erase("accelerometer_rotation");
  rot->Apply();
  EXPECT_FALSE(eng::Screen::autorotateToPortrait());
}

}  // namespace
