#include "rider/skin/wheel_visual.h"

#include <cmath>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/math/quaternion.h"
#include "engine/mesh/mesh_kit.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/render_assets.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A wheel whose pivot sits at height 1, with the defaults (suspension 0.5, radius 0.3): at
// rest it touches ground at height 0.7.
struct WheelRig {
  eng::World world;
  WheelVisual* wheel = nullptr;
  eng::Transform* suspension = nullptr;
  eng::Transform* tyre = nullptr;

  WheelRig() {
    eng::GameObject* pivot = eng::GameObject::Create("Wheel");
    pivot->transform().set_position({0, 1, 0});
    suspension = &eng::GameObject::Create("Suspension", &pivot->transform())->transform();
    tyre = &eng::GameObject::Create("Tyre", suspension)->transform();
    wheel = pivot->AddComponent<WheelVisual>();
    wheel->moveObject = suspension;
    wheel->rotateMesh = tyre;
    wheel->groundLayer = eng::LayerMask::GetMask("ground");
  }

  // A real ground: a static triangle mesh collider on the given layer, its top at height y.
  void AddGround(float y, const char* layer = "ground") {
    eng::Mesh* mesh = world.Service<eng::RenderAssets>().Add(eng::MeshKit::Plane(20, 20, 3, 3));
    eng::GameObject* g = eng::GameObject::Create("CombinedMesh");
    g->set_layer(eng::LayerMask::NameToLayer(layer));
    g->transform().set_position({0, y, 0});
    g->AddComponent<eng::MeshCollider>()->set_sharedMesh(mesh);
    eng::Physics::SyncTransforms();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kDt);
  }
  float height() const { return suspension->localPosition().y; }
};

TEST(WheelVisual, SuspensionFollowsRealGroundAndNeverHangsBelowRest) {
  struct Case {
    std::optional<float> groundY;
    const char* layer;
    float offset;  // what the probe reports
    float settled;
  };
  const Case cases[] = {{1.4f, "ground", 0.5f, 0.5f},     // 0.5 - 0.1 + 0.3 = 0.7, clamped to the travel
                        {0.9f, "ground", 0.2f, 0.2f},     // bump under the wheel
                        {0.7f, "ground", 0.0f, 0.0f},     // touching at rest
                        {0.6f, "ground", -0.1f, 0.0f},    // ground a little lower: the wheel stays at rest height
                        {1.2f, "Default", 0.0f, 0.0f},    // not a ground layer
                        {std::nullopt, "", 0.0f, 0.0f}};  // nothing under the wheel
  for (const Case& c : cases) {
    WheelRig rig;
    if (c.groundY) rig.AddGround(*c.groundY, c.layer);
    rig.Frames(1);
    EXPECT_NEAR(rig.wheel->SuspensionOffset(), c.offset, 1e-4) << (c.groundY ? *c.groundY : -1) << " " << c.layer;
    rig.Frames(60);
    EXPECT_NEAR(rig.height(), c.settled, 2e-3) << (c.groundY ? *c.groundY : -1) << " " << c.layer;
  }
}

TEST(WheelVisual, EasesBackToItsRestHeightWhenTheGroundFallsAway) {
  WheelRig rig;
  rig.suspension->set_localPosition({0, 0.05f, 0});
  rig.Frames(1);  // Start takes the rest position
  EXPECT_FLOAT_EQ(rig.wheel->defaultLocalPos.y, 0.05f);
  rig.suspension->set_localPosition({0, 0.45f, 0});
  rig.Frames(1);
  const float first = rig.height();
  EXPECT_LT(first, 0.45f);  // smoothed: moving down, not there yet
  EXPECT_GT(first, 0.05f);
  rig.Frames(40);
  EXPECT_NEAR(rig.height(), 0.05f, 1e-3);
  EXPECT_NEAR(rig.wheel->currentVelocityY, 0.0f, 0.05f);
}

TEST(WheelVisual, SpinsAboutItsAxleInProportionToSpeed) {
  WheelRig rig;
  rig.wheel->UpdateSpeed(1.4f);
  EXPECT_FLOAT_EQ(rig.wheel->currentSpeed, 1.0f);
  rig.wheel->UpdateSpeed(-0.3f);
  EXPECT_FLOAT_EQ(rig.wheel->currentSpeed, 0.0f);

  rig.wheel->UpdateSpeed(0.5f);
  rig.Frames(10);  // 0.5 × 720 °/s × 1/6 s = 60°
  const eng::Quaternion want = eng::Quat::AngleAxis(60.0f, {1, 0, 0});
  EXPECT_NEAR(std::abs(eng::Quat::Dot(rig.tyre->localRotation(), want)), 1.0f, 1e-4);
  // The suspension node and the pivot do not turn with the spin.
  EXPECT_EQ(rig.suspension->localRotation(), eng::Quaternion(1, 0, 0, 0));
}

TEST(WheelVisual, SteeringWheelsTurnWithClampedInputOthersStayStraight) {
  struct Case {
    float direction;
    float angle;
  };
  const Case cases[] = {{-2.0f, -30.0f}, {-1.0f, -30.0f}, {0.5f, 15.0f}, {3.0f, 30.0f}, {0.0f, 0.0f}};
  WheelRig rig;
  rig.wheel->isSteeringWheel = true;
  rig.wheel->transform().set_localEulerAngles({0, 0, 4});
  for (const Case& c : cases) {
    rig.wheel->UpdateSteering(c.direction);
    EXPECT_FLOAT_EQ(rig.wheel->currentSteeringAngle, c.angle) << c.direction;
    const eng::Vector3 e = rig.wheel->transform().localEulerAngles();
    EXPECT_NEAR(eng::Mathf::DeltaAngle(e.y, c.angle), 0.0f, 1e-3) << c.direction;
    EXPECT_NEAR(e.z, 4.0f, 1e-3) << c.direction;
  }

  WheelRig rear;
  rear.wheel->UpdateSteering(-2.0f);
  EXPECT_EQ(rear.wheel->currentSteeringAngle, 0.0f);
  EXPECT_EQ(rear.wheel->transform().localRotation(), eng::Quaternion(1, 0, 0, 0));
}

TEST(WheelVisual, MissingNodesAreSkipped) {
  WheelRig rig;
  rig.wheel->moveObject.Reset();
  rig.wheel->rotateMesh.Reset();
  rig.wheel->UpdateSpeed(1.0f);
  rig.Frames(3);
  EXPECT_EQ(rig.wheel->defaultLocalPos, eng::Vector3(0));
}

}  // namespace
