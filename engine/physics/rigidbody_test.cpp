/*
 * Runs small scenes through whole world steps and compares velocities and poses with values worked
 * out by hand. A World is created before any object, because the scene helpers take no world
 * argument. The expected numbers rest on the step updating velocity first and then moving the body
 * with the new velocity. Scenes with contacts use loose bounds, while states that must not change
 * at all, and the repeat run, are compared exactly.
 */
#include "engine/physics/rigidbody.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/testing/physics_scene.h"

using namespace eng;
using eng::testing::MakeBall;
using eng::testing::MakeBox;

namespace {
constexpr float kDt = 0.01f;  // the default fixed step; one Tick(kDt) runs exactly one
}  // namespace

TEST(Rigidbody, EachForceModeChangesTheVelocityOnceAtTheNextStep) {
  struct Case {
    ForceMode mode;
    float expectedVx;  // mass 2, vector (3, 0, 0), dt 0.01
  };
  // Expected speeds are 0.015, 0.03, 1.5 and 3. A mass other than 1 is needed to tell the modes
  // that divide by it from those that don't.
  const Case cases[] = {{ForceMode::Force, 3.0f / 2 * kDt},
                        {ForceMode::Acceleration, 3.0f * kDt},
                        {ForceMode::Impulse, 3.0f / 2},
                        {ForceMode::VelocityChange, 3.0f}};
  for (const auto& c : cases) {
    World world;
    Rigidbody* rb = MakeBall("Ball", {0, 10, 0});
    rb->set_mass(2);
    // Gravity would also change the velocity, and the check before the step and the ones after it
    // should see the force alone.
    rb->set_useGravity(false);
    rb->AddForce({3, 0, 0}, c.mode);
    EXPECT_EQ(rb->velocity(), Vector3(0.0f)) << "applied by the step, not at once";
    world.Tick(kDt);
    EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-5f) << static_cast<int>(c.mode);
    world.Tick(kDt);
    EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-5f) << "a force lasts one step";
    // Both steps move at the new speed, the first one included: VelocityChange gives 3 * 2 * 0.01
    // = 0.06. Moving before the velocity update would give half of that.
    EXPECT_NEAR(rb->transform().position().x, c.expectedVx * 2 * kDt, 1e-5f);
  }
}

TEST(Rigidbody, GravityActsOnBodiesThatUseIt) {
  World world;
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
  Rigidbody* falling = MakeBall("Falling", {0, 10, 0});
  Rigidbody* floating = MakeBall("Floating", {5, 10, 0});
  floating->set_useGravity(false);
  world.Tick(kDt);
  EXPECT_NEAR(falling->velocity().y, -9.81f * kDt, 1e-5f);
  EXPECT_EQ(floating->velocity(), Vector3(0.0f));

  // Changed while the bodies already exist, so the new value has to reach them and not just bodies
  // made later.
  Physics::set_gravity({0, -20, 0});
  world.Tick(kDt);
  // One step at each gravity: -0.0981 - 0.2 = -0.2981.
  EXPECT_NEAR(falling->velocity().y, -9.81f * kDt - 20 * kDt, 1e-4f);
  EXPECT_EQ(floating->velocity(), Vector3(0.0f));
  floating->set_useGravity(true);
  world.Tick(kDt);
  // Only the last step counts for this body, so it has -0.2 and nothing from the steps it floated
  // through.
  EXPECT_NEAR(floating->velocity().y, -20 * kDt, 1e-5f);
}

TEST(Rigidbody, DragSlowsByOneOverOnePlusDragTimesDt) {
  World world;
  Rigidbody* rb = MakeBall("Ball", {0, 10, 0});
  rb->set_useGravity(false);
  rb->set_drag(2);
  rb->set_velocity({10, 0, 0});
  world.Tick(kDt);
  // 10 / 1.02 is about 9.8039. The simpler 10 * (1 - 0.02) would give 9.8, which the tolerance is
  // tight enough to reject.
  EXPECT_NEAR(rb->velocity().x, 10 / (1 + 2 * kDt), 1e-4f);
}

TEST(Rigidbody, KinematicBodyFollowsMovePositionAndPushesWhatItMeets) {
  World world;
  GameObject* pusher = MakeBox("Pusher", {0, 0, 0}, {1, 1, 1});
  auto* kin = pusher->AddComponent<Rigidbody>();
  kin->set_isKinematic(true);
  // The ball's near side is at 1.1 and the pusher's face at 0.5, so at 0.05 per step they meet
  // after about 12 of the 20 steps.
  Rigidbody* ball = MakeBall("Ball", {1.6f, 0, 0});
  ball->set_useGravity(false);

  for (int i = 1; i <= 20; ++i) {
    kin->MovePosition({0.05f * i, 0, 0});  // 5 m/s
    world.Tick(kDt);
    EXPECT_NEAR(pusher->transform().position().x, 0.05f * i, 1e-5f) << "step " << i;
  }
  EXPECT_NEAR(pusher->transform().position().y, 0.0f, 1e-6f) << "kinematic bodies ignore gravity";
  // The pusher ends at 1.0 with its face at 1.5, so a ball of radius 0.5 must be at 2.0 or beyond,
  // less 0.05 for contact slack.
  EXPECT_GT(ball->transform().position().x, 1.0f + 0.5f + 0.5f - 0.05f) << "the ball was pushed ahead";
  EXPECT_GT(ball->velocity().x, 1.0f);

  // Writing the Transform of a kinematic body is a teleport: it carries nothing along.
  pusher->transform().set_position({-10, 0, 0});
  world.Tick(kDt);
  EXPECT_NEAR(kin->position().x, -10, 1e-5f);
}

TEST(Rigidbody, KinematicStopsAndDynamicResumes) {
  World world;
  Rigidbody* rb = MakeBall("Ball", {0, 10, 0});
  // Builds up some falling speed, so that the switch to kinematic has a velocity to clear.
  world.Run(10, kDt);
  rb->set_isKinematic(true);
  const float y = rb->transform().position().y;
  // Checked before another step: the switch itself stops the body.
  EXPECT_EQ(rb->velocity(), Vector3(0.0f));
  rb->AddForce({0, 100, 0}, ForceMode::VelocityChange);  // ignored while kinematic
  world.Run(10, kDt);
  EXPECT_EQ(rb->transform().position().y, y);
  rb->set_isKinematic(false);
  world.Tick(kDt);
  // Exactly one step of gravity, which shows that neither the earlier fall nor the ignored change
  // of 100 was kept for later.
  EXPECT_NEAR(rb->velocity().y, -9.81f * kDt, 1e-5f);
}

TEST(Rigidbody, TransformWrittenByCodeTeleportsTheBodyAndKeepsItsVelocity) {
  World world;
  Rigidbody* rb = MakeBall("Ball", {0, 10, 0});
  world.Run(10, kDt);
  const float vy = rb->velocity().y;
  rb->transform().set_position({5, 50, 5});
  world.Tick(kDt);
  EXPECT_NEAR(rb->position().x, 5, 1e-5f);
  // The teleport comes before the step's own motion. With vy near -0.981 after ten steps, the new
  // speed is about -1.079 and the height about 49.989.
  EXPECT_NEAR(rb->position().y, 50 + (vy - 9.81f * kDt) * kDt, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, vy - 9.81f * kDt, 1e-5f);
}

TEST(Rigidbody, FrozenRotationSlidesWhereAFreeBallRolls) {
  for (bool frozen : {false, true}) {
    World world;
    GameObject* slope = MakeBox("Slope", {0, 0, 0}, {20, 1, 20}, "ground");
    // Descends towards +z, steeper than friction can hold a ball that may not roll.
    slope->transform().set_rotation(Quat::Euler(40, 0, 0));
    // Half the slab's thickness plus the ball's radius is 1.0 along the slab's normal, so the ball
    // starts just touching the surface.
    Rigidbody* ball = MakeBall("Ball", slope->transform().TransformPoint({0, 1.0f, 0}));
    ball->set_freezeRotation(frozen);
    world.Run(60, kDt);
    EXPECT_GT(ball->velocity().z, 0.5f) << "it moves down the slope either way";
    if (frozen) {
      // Exact zero, since a frozen axis must get no spin from friction, not merely little.
      EXPECT_EQ(ball->angularVelocity(), Vector3(0.0f));
      EXPECT_LT(Quat::Angle(ball->transform().rotation(), Quat::identity), 1e-3f);
    } else {
      EXPECT_GT(glm::length(ball->angularVelocity()), 1.0f);
    }
  }
}

TEST(Rigidbody, CollidersOnChildrenArePartsOfTheBody) {
  World world;
  MakeBox("Ground", {0, -0.5f, 0}, {20, 1, 20}, "ground");  // top at y = 0
  GameObject* root = GameObject::Create("Cart");
  root->transform().set_position({0, 3, 0});
  GameObject* wheel = MakeBox("Wheel", {0, 2, 0}, {1, 1, 1});  // 1 below the root
  wheel->transform().SetParent(&root->transform());
  auto* rb = root->AddComponent<Rigidbody>();  // added after the collider: it claims it
  // Keeps the cart upright, so the wheel stays straight below the root and the heights checked
  // later hold.
  rb->set_freezeRotation(true);
  EXPECT_EQ(wheel->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
  world.Run(200, kDt);
  // The box rests with its centre at 0.5, half its size above the ground, and the root stays 1
  // above that.
  EXPECT_NEAR(root->transform().position().y, 1.5f, 0.05f) << "resting on the child's box";
  EXPECT_NEAR(wheel->transform().position().y, 0.5f, 0.05f);

  // Without the body the collider stays where it was, as a static one.
  DestroyImmediate(rb);
  EXPECT_EQ(wheel->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  RaycastHit hit;
  // Coming from above, the ray meets the box's top at 0.5 + 0.5 = 1.0 before the ground at 0, so a
  // hit at 1 proves the box is still in the world.
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, Physics::AllLayers, hit));
  EXPECT_EQ(hit.collider.get(), wheel->GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.point.y, 1.0f, 0.05f);
}

namespace {
// Balls and boxes tumbling down a ramp onto a floor and into each other.
std::vector<Vector3> RunPile() {
  // The World is local, so each call starts from nothing. Results are copied out as vectors
  // because the bodies don't outlive it.
  World world;
  MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40}, "ground");
  GameObject* ramp = MakeBox("Ramp", {0, 2, -6}, {6, 0.5f, 10}, "ground");
  ramp->transform().set_rotation(Quat::Euler(25, 0, 0));
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 12; ++i) {
    // Spreads the bodies over four columns in x and three rows in z, each 0.7 higher than the last
    // (6 to 13.7), so they arrive one after another and collide on the way.
    const Vector3 p(static_cast<float>(i % 4) - 1.5f, 6.0f + static_cast<float>(i) * 0.7f,
                    -8.0f + static_cast<float>(i % 3));
    if (i % 2) {
      bodies.push_back(MakeBall("Ball", p, 0.4f));
    } else {
      GameObject* go = MakeBox("Crate", p, {0.7f, 0.7f, 0.7f}, "obstacle");
      go->transform().set_rotation(Quat::Euler(10.0f * i, 5.0f * i, 0));
      bodies.push_back(go->AddComponent<Rigidbody>());
    }
    bodies.back()->set_velocity({0.3f * static_cast<float>(i % 5), 0, 1});
  }
  world.Run(400, kDt);
  std::vector<Vector3> out;
  for (Rigidbody* rb : bodies) {
    // Two entries per body, position and then Euler angles, so index 0 of the result is the first
    // crate's position, which started at y = 6.
    out.push_back(rb->transform().position());
    out.push_back(Quat::EulerAngles(rb->transform().rotation()));
  }
  return out;
}
}  // namespace

// Equality is exact on purpose: in a pile, a tiny difference in one contact grows with each later
// collision, and a tolerance would hide where the runs part.
TEST(Rigidbody, TheSameSceneRunsTheSameTwice) {
  const std::vector<Vector3> a = RunPile();
  const std::vector<Vector3> b = RunPile();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].x, b[i].x) << i;
    EXPECT_EQ(a[i].y, b[i].y) << i;
    EXPECT_EQ(a[i].z, b[i].z) << i;
  }
  // The pile really moved: nothing is still where it was created.
  EXPECT_LT(a[0].y, 3.0f);
}
