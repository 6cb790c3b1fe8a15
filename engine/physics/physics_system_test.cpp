/*
 * Runs small worlds to check which bodies and colliders the physics system holds and when scene
 * changes reach Bullet. The tests follow objects through instantiating, deactivating, disabling
 * and destroying, and write fields behind the setters' backs. Results are read from the system's
 * counts, from Transforms and from ray casts. A ray cast sees colliders where the last step left
 * them, so a test that moves or resizes something steps the world before casting.
 */
#include "engine/physics/physics_system.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/testing/physics_scene.h"
#include "engine/serial/json_io.h"

using namespace eng;

namespace {
// A rider template off-scene: body on the root, its ball on a child.
GameObject* MakeTemplate(World& world) {
  // The asset scene is not the live one, so these components stay unregistered although they are
  // active and enabled; only a copy made by Instantiate joins the physics world.
  GameObject* root = GameObject::CreateIn(world.assetScene(), "RiderTemplate");
  root->set_layer(LayerMask::NameToLayer("player"));
  auto* rb = root->AddComponent<Rigidbody>();
  rb->set_mass(3);
  rb->set_isKinematic(true);
  GameObject* ball = GameObject::Create("Ball", &root->transform());
  ball->set_layer(LayerMask::NameToLayer("player"));
  ball->transform().set_localPosition({0, 0.25f, 0});
  ball->AddComponent<SphereCollider>()->set_radius(0.25f);
  return root;
}
}  // namespace

TEST(PhysicsSystem, OnlyActiveObjectsOfTheLiveSceneAreInTheWorld) {
  World world;
  GameObject* tmpl = MakeTemplate(world);
  PhysicsSystem& physics = PhysicsSystem::Of(world);
  EXPECT_EQ(physics.bodyCount(), 0);
  EXPECT_EQ(physics.colliderCount(), 0);

  GameObject* copy = Instantiate(*tmpl);
  copy->transform().set_position({0, 5, 0});
  // The copy is registered as soon as it exists, with no step in between.
  EXPECT_EQ(physics.bodyCount(), 1);
  EXPECT_EQ(physics.colliderCount(), 1);
  auto* rb = copy->GetComponent<Rigidbody>();
  auto* ball = copy->GetComponentInChildren<SphereCollider>();
  // The ball sits on a child, so its body is found on an ancestor.
  EXPECT_EQ(ball->attachedRigidbody(), rb);
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_EQ(rb->mass(), 3);
  // These steps also carry the position set above to Bullet, which the ray cast below depends on.
  world.Run(10);
  EXPECT_EQ(copy->transform().position(), Vector3(0, 5, 0)) << "kinematic: gravity does not move it";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  // Root height 5 plus the child's offset 0.25 plus the radius 0.25 puts the top at 5.5.
  EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f) << "the copied radius, at the copied offset";
  EXPECT_EQ(hit.rigidbody(), rb);

  copy->SetActive(false);
  EXPECT_EQ(physics.bodyCount(), 0);
  EXPECT_EQ(physics.colliderCount(), 0);
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
  copy->SetActive(true);
  EXPECT_EQ(physics.bodyCount(), 1);
  EXPECT_EQ(ball->attachedRigidbody(), rb);

  ball->set_enabled(false);
  EXPECT_EQ(physics.colliderCount(), 0);
  ball->set_enabled(true);
  Destroy(copy);
  // The counts are read after a tick rather than straight after Destroy.
  world.Tick(0.01f);
  EXPECT_EQ(physics.bodyCount(), 0);
  EXPECT_EQ(physics.colliderCount(), 0);
}

TEST(PhysicsSystem, DisablingTheBodyLeavesItsCollidersStaticWhereTheyAre) {
  World world;
  Rigidbody* rb = eng::testing::MakeBall("Ball", {0, 5, 0});
  world.Run(10);
  const float y = rb->transform().position().y;
  ASSERT_LT(y, 5.0f);
  rb->set_enabled(false);
  world.Run(10);
  // Exact equality holds because nothing writes to this Transform once the body is out of the
  // world.
  EXPECT_EQ(rb->transform().position().y, y);
  EXPECT_EQ(rb->GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  // The collider outlives its body as a static one at the height reached by the fall, with its top
  // one radius (0.5) above the center.
  EXPECT_NEAR(hit.point.y, y + 0.5f, 1e-3f);
  rb->set_enabled(true);
  world.Run(10);
  EXPECT_LT(rb->transform().position().y, y) << "falling again";
}

namespace {
// Writes one stored field the way the loader and the inspector do: through reflection.
template <class T>
void WriteField(T& component, const char* name, const Json& value) {
  JsonFieldList fields;
  CollectJsonFields(component, fields);
  CollectingReader reader("inspector");
  // The read goes straight to the member through f.ptr, so no setter tells the physics system; its
  // check during the step has to notice the change.
  for (auto& f : fields)
    if (std::string(f.name) == name) f.ops->read(f.ptr, value, reader);
  ASSERT_TRUE(reader.errors().empty());
}
}  // namespace

TEST(PhysicsSystem, FieldsWrittenThroughReflectionReachBulletAtTheNextStep) {
  World world;
  GameObject* ground = eng::testing::MakeBox("Ground", {0, 0, 0}, {10, 1, 10}, "ground");
  auto* box = ground->GetComponent<BoxCollider>();
  WriteField(*box, "size", Json::array({10, 3, 10}));
  WriteField(*box, "center", Json::array({0, 1, 0}));
  Rigidbody* rb = eng::testing::MakeBall("Ball", {20, 10, 0});
  WriteField(*rb, "isKinematic", true);
  // Two colliders are well under kAuditPerStep (64), so a single step checks both and picks up
  // every field written above.
  world.Tick(0.01f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, LayerMask::GetMask("ground"), hit));
  // The center is raised by 1 and half the new height is 1.5, so the top is at 2.5; the old box
  // would give 0.5.
  EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
  EXPECT_EQ(rb->transform().position().y, 10.0f) << "kinematic from the first step";
  WriteField(*rb, "isKinematic", false);
  WriteField(*rb, "useGravity", false);
  world.Run(5);
  // Now dynamic but without gravity or any starting velocity, the ball must stay at exactly 10.
  EXPECT_EQ(rb->transform().position().y, 10.0f);
  WriteField(*rb, "useGravity", true);
  world.Tick(0.01f);
  EXPECT_LT(rb->transform().position().y, 10.0f);
  EXPECT_NEAR(box->bounds().max().y, 2.5f, 1e-4f);
  EXPECT_NEAR(box->bounds().min().x, -5.0f, 1e-4f);
}

TEST(PhysicsSystem, ComponentsAreRegisteredByTheirShortNames) {
  RegisterPhysicsComponents();
  for (const char* name : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider"}) {
    const ComponentType* type = ComponentRegistry::Find(name);
    // Stops the test on a missing type, since the next line dereferences the pointer.
    ASSERT_NE(type, nullptr) << name;
    EXPECT_EQ(type->name, name);
  }
}
