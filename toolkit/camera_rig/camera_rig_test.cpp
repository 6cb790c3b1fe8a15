#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/math/quaternion.h"
#include "engine/mesh/mesh_kit.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/testing/alloc_counter.h"
#include "toolkit/camera_rig/camera_brain.h"
#include "toolkit/camera_rig/clear_sight_line.h"
#include "toolkit/camera_rig/perlin_noise.h"
#include "toolkit/camera_rig/virtual_camera.h"

namespace {

using namespace Ovix::MoxaToolkit::CameraRig;

// The world is declared first because members are initialised in order, so it exists before the
// objects are created. The brain has no output camera set and therefore uses the camera on its own
// object.
struct RigTest : ::testing::Test {
  eng::World world;
  eng::GameObject* target = eng::GameObject::Create("Rider");
  eng::GameObject* camGo = eng::GameObject::Create("Main Camera");
  eng::Camera* cam = camGo->AddComponent<eng::Camera>();
  CameraBrain* brain = camGo->AddComponent<CameraBrain>();

  VirtualCamera* Vcam(const char* name, int priority) {
    auto* v = eng::GameObject::Create(name)->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->follow.Reset(&target->transform());
    v->lookAt.Reset(&target->transform());
    return v;
  }
  // Calls the brain directly, so results depend on dt alone and not on the engine's clock. Sixty
  // frames at the default make one second.
  void Frames(int n, float dt = 1 / 60.0f) {
    for (int i = 0; i < n; ++i) brain->ManualUpdate(dt);
  }
  eng::Vector3 CamPos() { return camGo->transform().position(); }
};

TEST_F(RigTest, FollowsAtItsOffsetInTheTargetsHeadingAndLooksAtIt) {
  VirtualCamera* v = Vcam("Race", 10);
  v->fieldOfView = 70;
  // Expected position: a heading of 90 degrees turns the offset's -10 along Z into -10 along X, so
  // (5, 2, 0) becomes (-5, 7, 0). The pitch of 20 degrees would show up in Y if it were wrongly
  // applied.
  target->transform().SetPositionAndRotation(eng::Vector3(5, 2, 0), eng::Quat::Euler(20, 90, 0));  // pitched, facing +X
  Frames(1);
  // The offset (0, 5, -10) turns with the heading only: behind along -X, straight above.
  EXPECT_NEAR(CamPos().x, -5, 1e-3);
  EXPECT_NEAR(CamPos().y, 7, 1e-3);
  EXPECT_NEAR(CamPos().z, 0, 1e-3);
  eng::Vector3 fwd = camGo->transform().forward();
  eng::Vector3 toTarget = glm::normalize(eng::Vector3(5, 2, 0) - CamPos());
  EXPECT_GT(glm::dot(fwd, toTarget), 0.9999f);
  EXPECT_EQ(cam->fieldOfView, 70);
}

TEST_F(RigTest, DampingClosesMostOfTheGapInItsTime) {
  VirtualCamera* v = Vcam("Race", 10);
  v->binding = FollowBinding::World;
  v->followDamping = eng::Vector3(0.5f);
  // Places the camera at z = -10 before the target jumps, the starting point that the bounds below
  // count from.
  Frames(1);
  target->transform().set_position(eng::Vector3(0, 0, 10));  // a jump of 10 m along +Z
  Frames(15);                                                // a quarter second: about 90% there
  // The goal is z = 0, so the two bounds accept 85 to 95 percent of the 10 m gap closed.
  EXPECT_GT(CamPos().z, -10 + 8.5f);
  EXPECT_LT(CamPos().z, -10 + 9.5f);
  Frames(30);  // damping time: 99% there
  EXPECT_NEAR(CamPos().z, 0, 0.11f);
}

TEST_F(RigTest, HighestLivePriorityIsShownWithAnEasedBlend) {
  VirtualCamera* menu = Vcam("Menu", 10);
  menu->followOffset = eng::Vector3(0, 0, -10);
  menu->binding = FollowBinding::World;
  VirtualCamera* race = Vcam("Race", 5);
  race->followOffset = eng::Vector3(0, 0, -20);
  race->binding = FollowBinding::World;
  brain->blendTime = 1.0f;
  Frames(2);
  EXPECT_EQ(brain->ActiveVirtualCamera(), menu);
  EXPECT_NEAR(CamPos().z, -10, 1e-4);

  race->priority = 20;
  // The frame that notices the change already counts towards the blend, so 15 frames make t =
  // 0.25. Easing turns that into 0.156, which puts z near -11.56.
  Frames(15);  // a quarter of the blend: eased, so less than a quarter of the way
  EXPECT_EQ(brain->ActiveVirtualCamera(), race);
  EXPECT_TRUE(brain->IsBlending());
  // Share of the way from -10 to -20. The target stands at the origin, so each camera's z is
  // simply its offset.
  float quarter = (-10 - CamPos().z) / 10;
  EXPECT_GT(quarter, 0.05f);
  EXPECT_LT(quarter, 0.25f);
  Frames(15);  // half way: symmetric easing
  EXPECT_NEAR(CamPos().z, -15, 0.05f);
  // 70 frames since the change, about 1.17 s, are past the one-second blend.
  Frames(40);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(CamPos().z, -20, 1e-3);

  // Going dead hands the view back; a cut when blendTime is 0.
  brain->blendTime = 0;
  race->gameObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), menu);
  EXPECT_NEAR(CamPos().z, -10, 1e-4);
}

// From in front of the target to behind it: a straight blend passes over the target at a
// fraction of the distance; around the target, the distance never drops below the nearer
// camera's and the path rises by the lift at its middle, still facing the target.
TEST_F(RigTest, BlendingAroundTheTargetKeepsItsDistanceAndRisesOverIt) {
  VirtualCamera* menu = Vcam("Menu", 20);
  menu->followOffset = eng::Vector3(4, 2, 4);
  VirtualCamera* race = Vcam("Race", 10);
  race->followOffset = eng::Vector3(0, 5, -10);
  brain->blendTime = 1.0f;
  brain->blendAroundTarget = true;
  brain->blendLift = 3.0f;
  Frames(2);
  menu->gameObject().SetActive(false);
  float nearest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 61; ++i) {
    Frames(1);
    const eng::Vector3 p = CamPos();
    nearest = std::min(nearest, glm::length(p));
    highest = std::max(highest, p.y);
    const eng::Vector3 fwd = camGo->transform().rotation() * eng::Vector3(0, 0, 1);
    EXPECT_GT(glm::dot(fwd, -glm::normalize(p)), 0.9f) << "frame " << i << " looks away from the target";
  }
  EXPECT_GE(nearest, glm::length(eng::Vector3(4, 2, 4)) - 0.05f);
  EXPECT_GT(highest, 5 + 2.0f);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_NEAR(glm::length(CamPos() - eng::Vector3(0, 5, -10)), 0, 1e-3f);

  // The straight blend, for comparison, cuts the corner a third closer to the target.
  brain->blendAroundTarget = false;
  menu->gameObject().SetActive(true);
  Frames(70);
  menu->gameObject().SetActive(false);
  nearest = 1e9f;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    nearest = std::min(nearest, glm::length(CamPos()));
  }
  EXPECT_LT(nearest, 4.5f);
}

// A post on the line from the camera to the rider, a banner the camera passes by, the ground
// under both and a wheel of the rider's: the first two go off while in the way and come back
// once the camera has moved on; the ground and the rider stay.
TEST_F(RigTest, TheSightLineSwitchesOffWhatStandsInTheWayAndBackOnOnceClear) {
  std::unique_ptr<eng::Mesh> cube = eng::MeshKit::Box();
  auto box = [&cube](const char* name, eng::Vector3 at, eng::Vector3 size, eng::Transform* parent = nullptr) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    go->transform().set_position(at);
    go->transform().set_localScale(size);
    go->AddComponent<eng::MeshFilter>()->sharedMesh.Reset(cube.get());
    return go->AddComponent<eng::MeshRenderer>();
  };
  VirtualCamera* race = Vcam("Race", 10);
  race->followOffset = eng::Vector3(0, 5, -10);
  race->binding = FollowBinding::World;
  auto* clear = camGo->AddComponent<ClearSightLine>();
  clear->keepLayers = eng::LayerMask(1 << 8);
  eng::MeshRenderer* post = box("Post", {0, 2.5f, -5}, {0.5f, 5, 0.5f});
  eng::MeshRenderer* banner = box("Banner", {3.5f, 5, -10}, {2, 1, 0.3f});
  eng::MeshRenderer* ground = box("Ground", {0, -0.5f, 0}, {40, 1, 200});
  ground->gameObject().set_layer(8);
  eng::MeshRenderer* wheel = box("Wheel", {0.8f, 0.3f, -0.5f}, {0.4f, 0.6f, 0.6f}, &target->transform());
  Frames(2);
  EXPECT_FALSE(post->enabled()) << "on the line to the rider";
  EXPECT_FALSE(banner->enabled()) << "beside the camera";
  EXPECT_TRUE(ground->enabled());
  EXPECT_TRUE(wheel->enabled());
  EXPECT_EQ(clear->hiddenCount(), 2u);

  // The rider rides on 30: the camera follows past both; they show again.
  target->transform().set_position({0, 0, 30});
  Frames(60);
  EXPECT_TRUE(post->enabled());
  EXPECT_TRUE(banner->enabled());
  EXPECT_EQ(clear->hiddenCount(), 0u);

  // Back in the way, then the component goes: nothing stays switched off.
  target->transform().set_position({0, 0, 0});
  Frames(60);
  EXPECT_FALSE(post->enabled());
  clear->set_enabled(false);
  EXPECT_TRUE(post->enabled());
  EXPECT_TRUE(banner->enabled());
}

TEST_F(RigTest, NoiseIsStillAtZeroAndBoundedAndSmoothOtherwise) {
  VirtualCamera* v = Vcam("Race", 10);
  Frames(3);
  // Reference pose without noise, from which the deviations below are measured.
  eng::Vector3 still = CamPos();
  Frames(30);
  EXPECT_EQ(CamPos(), still);
  v->noise.amplitudeGain = 2;
  Frames(1);
  eng::Vector3 prev = CamPos();
  float maxJump = 0, maxDev = 0;
  // Ten seconds of frames, to give the noise time to wander away from zero and show any jump.
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    maxJump = std::max(maxJump, glm::length(CamPos() - prev));
    maxDev = std::max(maxDev, glm::length(CamPos() - still));
    prev = CamPos();
  }
  EXPECT_GT(maxDev, 0.05f);                                                // it moves
  // The factor 2 is the amplitude gain: noise within [-1, 1] on each axis cannot move the camera
  // further than the gain times the amplitude vector's length.
  EXPECT_LT(maxDev, 2 * glm::length(v->noise.positionAmplitude) + 1e-3f);  // within its amplitude
  EXPECT_LT(maxJump, 0.05f);                                               // and never jumps
  v->noise.amplitudeGain = 0;
  Frames(1);
  EXPECT_NEAR(glm::length(CamPos() - still), 0, 1e-4);
}

TEST_F(RigTest, LosingItsTargetsHoldsTheViewWhereItWas) {
  VirtualCamera* v = Vcam("Race", 10);
  target->transform().set_position(eng::Vector3(0, -40, 300));  // far from the camera object's origin
  Frames(5);
  const eng::Vector3 pos = CamPos();
  const eng::Quaternion rot = camGo->transform().rotation();
  v->follow.Reset();
  v->lookAt.Reset();
  // Moving the target after both references are cleared shows that the view no longer depends on
  // it.
  target->transform().set_position(eng::Vector3(0, -60, 400));  // the rider goes on falling
  Frames(30);
  EXPECT_NEAR(glm::distance(CamPos(), pos), 0, 1e-4);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_GT(std::abs(glm::dot(camGo->transform().rotation(), rot)), 0.9999f);
  // A camera that never had a target stands on its own object.
  auto* still = eng::GameObject::Create("Still");
  still->transform().set_position(eng::Vector3(1, 2, 3));
  auto* s = still->AddComponent<VirtualCamera>();
  // Above the other camera's 10, so this one is chosen.
  s->priority = 50;
  brain->blendTime = 0;  // cut to it
  Frames(1);
  EXPECT_NEAR(glm::distance(CamPos(), eng::Vector3(1, 2, 3)), 0, 1e-4);
}

TEST_F(RigTest, ASteadyFrameAllocatesNothing) {
  Vcam("Menu", 10);
  // Both cameras are updated each frame though only this one is shown, so the count covers the
  // idle camera and the noise as well.
  Vcam("Race", 20)->noise.amplitudeGain = 1;
  // Warm-up frames run before the counter exists, which keeps one-time allocations out of the
  // count.
  Frames(5);
  eng::testing::AllocationCounter count;
  Frames(60);
  EXPECT_EQ(count.allocations(), 0);
}

TEST(PerlinNoise, ZeroOnTheLatticeContinuousAndBounded) {
  // At a whole number the distance to the lattice point is zero, which cancels the gradient.
  // Negative inputs are included because they depend on rounding down and not towards zero.
  for (int i = -5; i < 5; ++i) EXPECT_EQ(PerlinNoise1D(static_cast<float>(i), 3), 0.0f);
  float lo = 0, hi = 0;
  for (int i = 0; i < 10000; ++i) {
    // Steps of 0.013 cover 130 lattice cells and land at varied places within them.
    float x = i * 0.013f;
    float a = PerlinNoise1D(x, 3), b = PerlinNoise1D(x + 1e-3f, 3);
    EXPECT_LT(std::abs(a - b), 0.01f);
    lo = std::min(lo, a);
    hi = std::max(hi, a);
  }
  EXPECT_GE(lo, -1.0f);
  EXPECT_LE(hi, 1.0f);
  // Without these two checks a function that stayed near zero would pass the bounds above.
  EXPECT_LT(lo, -0.3f);
  EXPECT_GT(hi, 0.3f);
  // Seeds are compared half way between lattice points, as at a whole number both would give zero.
  EXPECT_NE(PerlinNoise1D(0.5f, 3), PerlinNoise1D(0.5f, 4));
}

}  // namespace
