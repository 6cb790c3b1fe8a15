/*
 * Casts rays into small scenes and checks which collider answers, where and at what distance. Each
 * scene is built first, then moved, relayered or reshaped, and brought up to date by
 * SyncTransforms or a tick where the change does not apply at once; only then is the ray cast. The
 * cases cover layer masks and triggers, invalid rays, long distances, bodies made of several
 * parts, rays that start inside a shape, and sizes derived from fields and scale.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/testing/physics_scene.h"

using namespace eng;
using eng::testing::MakeBall;
using eng::testing::MakeBox;

namespace {
// Ground on "ground" (top at y = 0.5), an obstacle box above it, and a trigger volume above
// that (on the ground layer too, so only its being a trigger keeps rays out).
struct LayeredScene {
  LayeredScene() {
    // A ray going down from y = 20 at the centre passes the trigger (12 to 8), then the obstacle
    // (5.5 to 4.5), then reaches the ground at 0.5, so the collider that answers shows which ones
    // were filtered out.
    ground = MakeBox("Ground", {0, 0, 0}, {100, 1, 100}, "ground");
    obstacle = MakeBox("Obstacle", {0, 5, 0}, {1, 1, 1}, "obstacle");
    trigger = MakeBox("Pickup", {0, 10, 0}, {4, 4, 4}, "ground", true);
  }
  // Members are built before the constructor body runs, so the world exists by the time the boxes
  // are made.
  World world;
  GameObject* ground;
  GameObject* obstacle;
  GameObject* trigger;
};
}  // namespace

TEST(Raycast, GroundMaskHitsTheGroundThroughOtherLayersAndTriggers) {
  LayeredScene s;
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, 150, LayerMask::GetMask("ground"), hit));
  EXPECT_EQ(hit.collider.get(), s.ground->GetComponent<Collider>());
  EXPECT_EQ(hit.transform(), &s.ground->transform());
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  // From y = 20 down to the ground's top at 0.5.
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_EQ(hit.triangleIndex, -1);
  EXPECT_EQ(hit.rigidbody(), nullptr);

  // Every layer: the obstacle is nearer; the trigger above it is never hit.
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider.get(), s.obstacle->GetComponent<Collider>());
  EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
}

TEST(Raycast, MissesBeyondTheLengthOrOutsideTheMask) {
  LayeredScene s;
  const Vector3 from(0, 20, 0), down(0, -1, 0);
  // The ground is 19.5 away, so 19.0 stops short and 19.6 just reaches it. A mask of 0 selects no
  // layer at all.
  EXPECT_FALSE(Physics::Raycast(from, down, 19.0f, LayerMask::GetMask("ground")));
  EXPECT_TRUE(Physics::Raycast(from, down, 19.6f, LayerMask::GetMask("ground")));
  EXPECT_FALSE(Physics::Raycast(from, down, 150, 0));
  EXPECT_FALSE(Physics::Raycast(from, down, 150, LayerMask::GetMask("player", "Water")));
  EXPECT_FALSE(Physics::Raycast(from, {0, 1, 0}, 150, Physics::AllLayers)) << "nothing above";
  // Objects on "Ignore Raycast" are skipped unless asked for.
  s.obstacle->set_layer(LayerMask::NameToLayer("Ignore Raycast"));
  // A layer change has no hook, so a step must audit the colliders before rays see it. The three
  // here fit within one step's slice of 64.
  s.world.Tick(0.01f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(from, down, hit));
  // The overload without a mask leaves this layer out and reaches the ground; AllLayers includes
  // it, so the obstacle answers again.
  EXPECT_EQ(hit.collider.get(), s.ground->GetComponent<Collider>());
  ASSERT_TRUE(Physics::Raycast(from, down, 150, Physics::AllLayers, hit));
  EXPECT_EQ(hit.collider.get(), s.obstacle->GetComponent<Collider>());
}

TEST(Raycast, BadRaysHitNothing) {
  LayeredScene s;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Vector3 origin, direction;
    float length;
  };
  // NaN needs its own cases: it compares false with everything, so a plain "length <= 0" test
  // would let it through.
  const Case cases[] = {
      {"zero direction", {0, 20, 0}, {0, 0, 0}, 150}, {"negative length", {0, 20, 0}, {0, -1, 0}, -5},
      {"zero length", {0, 20, 0}, {0, -1, 0}, 0},     {"NaN length", {0, 20, 0}, {0, -1, 0}, nan},
      {"NaN origin", {nan, 20, 0}, {0, -1, 0}, 150},  {"infinite direction", {0, 20, 0}, {0, -INFINITY, 0}, 150}};
  for (const auto& c : cases) {
    RaycastHit hit;
    // Starts with a real collider in the hit, so the null check below proves that a failed cast
    // clears it and not just that it was never set.
    hit.collider.Reset(s.ground->GetComponent<Collider>());
    EXPECT_FALSE(Physics::Raycast(c.origin, c.direction, c.length, Physics::AllLayers, hit)) << c.what;
    EXPECT_EQ(hit.collider.get(), nullptr) << c.what << ": the hit is cleared";
  }
}

TEST(Raycast, DirectionNeedNotBeUnitAndEndlessRaysStayPrecise) {
  World world;
  GameObject* far = MakeBox("Far", {0, -3000, 0}, {10, 1, 10});
  RaycastHit hit;
  // The direction is 0.001 long, yet the distance must come back in world units: 3000 minus the
  // half height 0.5 is 2999.5. Counted in lengths of the direction it would be 2999500.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, -0.001f, 0}, hit));
  EXPECT_EQ(hit.collider.get(), far->GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, 2999.5f, 0.01f);
}

TEST(Raycast, CollidersMovedByCodeAreFoundAtTheirNewPlaceFromTheNextStep) {
  LayeredScene s;
  s.ground->transform().set_position({0, -10, 0});
  // Pushes the move without running a step; the second move below relies on the tick instead. Both
  // must put the top half a unit above the new centre.
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, 150, LayerMask::GetMask("ground"), hit));
  EXPECT_NEAR(hit.point.y, -9.5f, 1e-3f);
  s.ground->transform().set_position({0, -20, 0});
  s.world.Tick(0.01f);
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, 150, LayerMask::GetMask("ground"), hit));
  EXPECT_NEAR(hit.point.y, -19.5f, 1e-3f);
  // Shape changes through the API apply at once.
  s.ground->GetComponent<BoxCollider>()->set_size({100, 3, 100});
  // No sync or tick comes between the setter and this ray. The height is now 3, so the top is at
  // -20 + 1.5 = -18.5.
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, 150, LayerMask::GetMask("ground"), hit));
  EXPECT_NEAR(hit.point.y, -18.5f, 1e-3f);
}

TEST(Raycast, EachPartOfABodyAnswersForItsOwnLayer) {
  World world;
  Rigidbody* rider = MakeBall("Rider", {0, 0, 0}, 0.5f, "player");
  rider->set_useGravity(false);
  GameObject* board = MakeBox("Board", {0, -1, 0}, {2, 0.2f, 2}, "obstacle");
  board->transform().SetParent(&rider->transform());
  Physics::SyncTransforms();  // the new part joins the body with the transforms
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 50, LayerMask::GetMask("obstacle"), hit));
  EXPECT_EQ(hit.collider.get(), board->GetComponent<Collider>());
  EXPECT_EQ(hit.rigidbody(), rider);
  // The board's centre at -1 plus half its 0.2 thickness gives -0.9. The ray crosses the ball on
  // the way, whose layer is not in the mask, so filtering has to work per part and not per body.
  EXPECT_NEAR(hit.point.y, -0.9f, 1e-3f);
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 50, LayerMask::GetMask("player"), hit));
  EXPECT_EQ(hit.collider.get(), rider->GetComponent<SphereCollider>());
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-2f);
  // The rider's own probe does not see the rider when its layer is left out of the mask.
  ASSERT_TRUE(Physics::Raycast({0, 0.01f, 0}, {0, -1, 0}, 50, LayerMask::GetMask("obstacle"), hit));
  EXPECT_EQ(hit.collider.get(), board->GetComponent<Collider>());
}

TEST(Raycast, RaysStartingInsideAColliderDoNotHitIt) {
  World world;
  GameObject* box = MakeBox("Box", {0, 0, 0}, {4, 4, 4});
  GameObject* ground = MakeBox("Ground", {0, -10, 0}, {10, 1, 10});
  GameObject* ball = GameObject::Create("Ball");
  ball->AddComponent<SphereCollider>()->set_radius(3);
  ball->transform().set_position({20, 0, 0});
  RaycastHit hit;
  // The box spans -2 to 2 around the start, so the ray leaves through its bottom face. That exit
  // must not count as a hit, and the ground below answers.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, -1, 0}, 50, Physics::AllLayers, hit));
  EXPECT_EQ(hit.collider.get(), ground->GetComponent<Collider>());
  EXPECT_FALSE(Physics::Raycast({20, 0, 0}, {0, 1, 0}, 50, Physics::AllLayers));
  (void)box;
}

TEST(Raycast, PrimitivesTakeTheirSizeFromTheirFieldsAndTheObjectsScale) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*make)(GameObject&);
    Vector3 scale;
    Vector3 from, direction;
    float distance;
  };
  // Each ray starts 10 from the origin, so the expected distance is 10 minus the shape's reach
  // towards it. The capsule reaches 1 along its axis and 0.5 to the side. Height 3 scaled by 2
  // reaches 3, leaving 7; radius 0.5 scaled by 3 reaches 1.5, leaving 8.5. The sphere takes the
  // largest scale, 4, so it reaches 2 even along x, leaving 8.
  const Case cases[] = {
      {"capsule along x",
       [](GameObject& g) { g.AddComponent<CapsuleCollider>()->set_direction(0); },
       {1, 1, 1},
       {10, 0, 0},
       {-1, 0, 0},
       9.0f},
      {"capsule along x, side",
       [](GameObject& g) { g.AddComponent<CapsuleCollider>()->set_direction(0); },
       {1, 1, 1},
       {0, 10, 0},
       {0, -1, 0},
       9.5f},
      {"capsule stretched",
       [](GameObject& g) { g.AddComponent<CapsuleCollider>()->set_height(3); },
       {1, 2, 1},
       {0, 10, 0},
       {0, -1, 0},
       7.0f},
      {"capsule widened",
       [](GameObject& g) { g.AddComponent<CapsuleCollider>(); },
       {1, 1, 3},
       {0, 0, 10},
       {0, 0, -1},
       8.5f},
      {"sphere scaled by its largest axis",
       [](GameObject& g) { g.AddComponent<SphereCollider>(); },
       {1, 4, 1},
       {10, 0, 0},
       {-1, 0, 0},
       8.0f},
      {"sphere off centre",
       [](GameObject& g) {
         auto* s = g.AddComponent<SphereCollider>();
         // The top is at centre 1 plus radius 0.5, so the ray travels 8.5.
         s->set_center({0, 1, 0});
       },
       {1, 1, 1},
       {0, 10, 0},
       {0, -1, 0},
       8.5f},
      {"box off centre, scaled",
       [](GameObject& g) {
         auto* b = g.AddComponent<BoxCollider>();
         // The scale applies to the offset as well as the size: along x the centre moves to 2 and
         // the half size becomes 2, so the near face is at 4 and the distance is 6.
         b->set_center({1, 0, 0});
         b->set_size({2, 2, 2});
       },
       {2, 1, 1},
       {10, 0, 0},
       {-1, 0, 0},
       6.0f},
  };
  for (const auto& c : cases) {
    // A fresh world for each case keeps earlier shapes out of the ray's way.
    World world;
    GameObject* go = GameObject::Create(c.what);
    // The scale is set before the collider is added, and no step or sync runs before the ray, so
    // the shape must take the scale in when it is made.
    go->transform().set_localScale(c.scale);
    c.make(*go);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.from, c.direction, 50, Physics::AllLayers, hit)) << c.what;
    EXPECT_NEAR(hit.distance, c.distance, 2e-3f) << c.what;
  }
}
