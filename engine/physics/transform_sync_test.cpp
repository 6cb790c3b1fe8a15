// What reaches Bullet, and when: transforms that moved, and nothing else.
#include <atomic>
#include <cstdlib>
#include <string>

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/testing/physics_scene.h"
#include "engine/testing/alloc_counter.h"

using namespace eng;
using eng::testing::MakeBall;
using eng::testing::MakeBox;

namespace {
constexpr float kDt = 0.01f;
// Bullet casts rays against boxes through GJK: a few millimetres of play.
constexpr float kTol = 0.01f;

// Height of the first thing a ray straight down at (x, z) hits, NaN for nothing.
float TopAt(float x, float z, int mask = Physics::DefaultRaycastLayers) {
  RaycastHit hit;
  if (!Physics::Raycast({x, 100, z}, {0, -1, 0}, 200, mask, hit)) return NAN;
  return hit.point.y;
}

// A field of static boxes, more than one step's audit looks at: only the moved ones may change.
void MakeRocks(int count) {
  for (int k = 0; k < count; ++k)
    MakeBox("Rock", {100.0f + static_cast<float>(k % 30) * 3, 0, static_cast<float>(k / 30) * 3}, {1, 1, 1});
}
}  // namespace

TEST(TransformSync, StaticColliderMovedByCodeIsSeenByRaysAfterTheNextStep) {
  World world;
  MakeRocks(2 * static_cast<int>(PhysicsSystem::kAuditPerStep));
  GameObject* box = MakeBox("Box", {0, 0, 0}, {2, 2, 2});
  PhysicsSystem& physics = PhysicsSystem::Of(world);
  world.Tick(kDt);
  EXPECT_EQ(physics.movedCount(), 0);
  EXPECT_NEAR(TopAt(0, 0), 1.0f, kTol);

  box->transform().set_position({0, 3, 0});
  box->transform().set_eulerAngles({0, 0, 90});
  box->transform().set_position({0, 5, 0});
  EXPECT_EQ(physics.movedCount(), 1) << "reported once until the step takes it";
  EXPECT_NEAR(TopAt(0, 0), 1.0f, kTol) << "Bullet keeps the old place until the step";
  world.Tick(kDt);
  EXPECT_EQ(physics.movedCount(), 0);
  EXPECT_NEAR(TopAt(0, 0), 6.0f, kTol);

  // Watched again after the step took it.
  box->transform().set_position({0, -5, 0});
  world.Tick(kDt);
  EXPECT_NEAR(TopAt(0, 0), -4.0f, kTol);
  EXPECT_NEAR(TopAt(100, 0), 0.5f, kTol) << "the others stay";
}

TEST(TransformSync, MovingAParentMovesTheCollidersBelowIt) {
  World world;
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid", &root->transform());
  mid->transform().set_localPosition({4, 0, 0});
  mid->AddComponent<BoxCollider>();
  GameObject* leaf = GameObject::Create("Leaf", &mid->transform());
  leaf->transform().set_localPosition({4, 0, 0});
  leaf->AddComponent<BoxCollider>();
  world.Tick(kDt);
  EXPECT_NEAR(TopAt(4, 0), 0.5f, kTol);
  EXPECT_NEAR(TopAt(8, 0), 0.5f, kTol);

  root->transform().set_position({0, 10, 0});
  EXPECT_EQ(PhysicsSystem::Of(world).movedCount(), 2);
  world.Tick(kDt);
  EXPECT_NEAR(TopAt(4, 0), 10.5f, kTol);
  EXPECT_NEAR(TopAt(8, 0), 10.5f, kTol);

  // Turned about the root: the leaf swings round with the middle.
  root->transform().set_eulerAngles({0, -90, 0});
  world.Tick(kDt);
  EXPECT_TRUE(std::isnan(TopAt(8, 0)));
  EXPECT_NEAR(TopAt(0, 8), 10.5f, kTol);

  // Scaled: built again at the new size.
  root->transform().set_localScale({1, 4, 1});
  world.Tick(kDt);
  EXPECT_NEAR(TopAt(0, 4), 12.0f, kTol);
}

TEST(TransformSync, ADestroyedOrDeactivatedColliderNeverReachesTheMovedList) {
  enum class Leave { Deactivate, DeactivateParent, Disable, Destroy, DestroyImmediate };
  for (Leave how :
       {Leave::Deactivate, Leave::DeactivateParent, Leave::Disable, Leave::Destroy, Leave::DestroyImmediate}) {
    SCOPED_TRACE(static_cast<int>(how));
    World world;
    PhysicsSystem& physics = PhysicsSystem::Of(world);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* box = GameObject::Create("Box", &parent->transform());
    auto* collider = box->AddComponent<BoxCollider>();
    world.Tick(kDt);
    ASSERT_EQ(physics.watchedCount(), 1);

    box->transform().set_position({0, 5, 0});  // queued, then it leaves before the step
    ASSERT_EQ(physics.movedCount(), 1);
    switch (how) {
      case Leave::Deactivate:
        box->SetActive(false);
        break;
      case Leave::DeactivateParent:
        parent->SetActive(false);
        break;
      case Leave::Disable:
        collider->set_enabled(false);
        break;
      case Leave::Destroy:
        Destroy(box);
        world.Tick(kDt);  // destroyed at the end of this frame
        break;
      case Leave::DestroyImmediate:
        world.DestroyImmediate(box);
        break;
    }
    EXPECT_EQ(physics.movedCount(), 0);
    EXPECT_EQ(physics.watchedCount(), 0);
    parent->transform().set_position({0, 1, 0});
    if (how != Leave::Destroy && how != Leave::DestroyImmediate) box->transform().set_position({0, 7, 0});
    EXPECT_EQ(physics.movedCount(), 0) << "no longer watched";
    world.Run(2, kDt);
    EXPECT_TRUE(std::isnan(TopAt(0, 0)));

    if (how == Leave::Destroy || how == Leave::DestroyImmediate) continue;
    // Back in the world where code left it, and watched again.
    parent->SetActive(true);
    box->SetActive(true);
    collider->set_enabled(true);
    EXPECT_NEAR(TopAt(0, 0), 7.5f, kTol);
    box->transform().set_position({0, 2, 0});
    EXPECT_EQ(physics.movedCount(), 1);
    world.Tick(kDt);
    EXPECT_NEAR(TopAt(0, 0), 2.5f, kTol);
  }
}

TEST(TransformSync, WritingBodiesBackQueuesNothingButCarriesKinematicBodiesBelowThem) {
  World world;
  PhysicsSystem& physics = PhysicsSystem::Of(world);
  Rigidbody* ball = MakeBall("Ball", {0, 20, 0});
  ball->set_useGravity(false);
  ball->set_velocity({0, -10, 0});
  // A kinematic body riding on the dynamic one: moved by its parent's write-back, not by Bullet.
  GameObject* rider = GameObject::Create("Rider", &ball->transform());
  rider->transform().set_localPosition({5, 0, 0});
  rider->AddComponent<BoxCollider>();
  rider->AddComponent<Rigidbody>()->set_isKinematic(true);
  world.Tick(kDt);
  EXPECT_EQ(physics.movedCount(), 1) << "only the kinematic rider waits for the next step";
  world.Run(9, kDt);
  const float y = ball->transform().position().y;
  EXPECT_NEAR(y, 19.0f, 1e-3f);
  EXPECT_NEAR(TopAt(5, 0), y + 0.1f + 0.5f, 0.02f) << "the rider lags its carrier by one step at most";

  ball->set_useGravity(true);
  ball->set_velocity({0, 0, 0});
  rider->GetComponent<Rigidbody>()->set_enabled(false);  // the box becomes a part of the ball
  world.Tick(kDt);
  EXPECT_EQ(physics.movedCount(), 0) << "parts move with their body: nothing to push";
}

TEST(TransformSync, FieldsAndLayersWithoutAHookArriveWithinTheAudit) {
  World world;
  const int rocks = 3 * static_cast<int>(PhysicsSystem::kAuditPerStep);
  MakeRocks(rocks);
  GameObject* box = MakeBox("Box", {0, 0, 0}, {2, 2, 2});
  world.Tick(kDt);
  const int ground = LayerMask::GetMask("ground");
  ASSERT_TRUE(std::isnan(TopAt(0, 0, ground)));
  box->set_layer(LayerMask::NameToLayer("ground"));  // no hook: the audit finds it
  world.Run(rocks / static_cast<int>(PhysicsSystem::kAuditPerStep) + 1, kDt);
  EXPECT_NEAR(TopAt(0, 0, ground), 1.0f, kTol);

  box->set_layer(0);
  Physics::SyncTransforms();  // looks at every collider at once
  EXPECT_TRUE(std::isnan(TopAt(0, 0, ground)));
}

TEST(TransformSync, AnInactiveMeshColliderBuildsNoShapeUntilActivatedThenCollides) {
  World world;
  Mesh mesh("Quad");
  mesh.vertices = {{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
  mesh.SetTriangles({0, 2, 1, 1, 2, 3}, 0);
  GameObject* level = GameObject::Create("Level");
  level->SetActive(false);
  GameObject* ground = GameObject::Create("Ground", &level->transform());
  auto* mc = ground->AddComponent<MeshCollider>();
  mc->set_sharedMesh(&mesh);
  mesh.MarkChanged();
  ground->transform().set_position({0, 1, 0});
  world.Run(3, kDt);
  EXPECT_FALSE(mc->hasShape()) << "no BVH and no edge data for an inactive object";
  EXPECT_EQ(PhysicsSystem::Of(world).colliderCount(), 0);
  EXPECT_TRUE(std::isnan(TopAt(0, 0)));

  level->SetActive(true);
  EXPECT_TRUE(mc->hasShape());
  EXPECT_NEAR(TopAt(0, 0), 1.0f, kTol);
  Rigidbody* ball = MakeBall("Ball", {0, 3, 0});
  world.Run(150, kDt);
  EXPECT_NEAR(ball->transform().position().y, 1.5f, 0.02f) << "resting on the mesh";
}

namespace {
// Counts Bullet's own heap blocks (it allocates through btAlignedAlloc, not operator new).
std::atomic<int64_t> gBulletAllocations{0};
void* CountingBulletAlloc(size_t n) {
  ++gBulletAllocations;
  return std::malloc(n);
}
void BulletFree(void* p) { std::free(p); }
}  // namespace

TEST(TransformSync, ASteadyStepAllocatesNothing) {
  btAlignedAllocSetCustom(CountingBulletAlloc, BulletFree);
  {
    World world;
    PhysicsSystem& physics = PhysicsSystem::Of(world);
    MakeRocks(200);
    MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
    MakeBox("Zone", {0, 1, 0}, {20, 4, 20}, "Default", true);  // a trigger the ball stays inside
    GameObject* mover = MakeBox("Mover", {0, 5, -10}, {1, 1, 1});
    Rigidbody* ball = MakeBall("Ball", {3, 0.5f, 0});
    ball->set_freezeRotation(true);
    Rigidbody* platform = MakeBall("Platform", {-10, 3, 0});
    platform->set_isKinematic(true);
    float angle = 0;
    auto frame = [&] {
      // Everything that moves in a race step: a body steered by velocity, a kinematic target,
      // a static collider moved by code.
      angle += 0.01f;
      ball->set_velocity({-std::sin(angle) * 3.0f, ball->velocity().y, std::cos(angle) * 3.0f});
      platform->MovePosition({-10, 3 + std::sin(angle), 0});
      mover->transform().set_position({std::sin(angle), 5, -10});
      physics.FixedStep(world, kDt);
      RaycastHit hit;
      Physics::Raycast(ball->position() + Vector3(0, 2, 0), {0, -1, 0}, hit);
    };
    ASSERT_GT(gBulletAllocations, 0) << "the counting hook sees Bullet's allocations";
    for (int k = 0; k < 50; ++k) frame();  // contacts made, scratch lists grown
    eng::testing::AllocationCounter ours;
    const int64_t bulletBefore = gBulletAllocations;
    for (int k = 0; k < 100; ++k) frame();
    EXPECT_EQ(ours.allocations(), 0) << "operator new in our code (or Bullet's C++ side)";
    EXPECT_EQ(gBulletAllocations - bulletBefore, 0) << "Bullet's own allocator";
    EXPECT_NEAR(ball->position().y, 0.5f, 0.05f) << "the ball stays on the ground";
  }
  btAlignedAllocSetCustom(nullptr, nullptr);
}
