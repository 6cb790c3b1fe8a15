// Moving platforms over time, in a Bullet world: ping-pong, one loop, restarts, stop delays,
// local mode, kinematic bodies, rotation, and a trigger zone with a start delay.
#include "track/objects/moving_platforme.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/testing/alloc_counter.h"
#include "track/objects/trigger_moving_platforme.h"
#include "track/objects/trigger_moving_platforme_handler.h"

namespace {

class Platforms : public ::testing::Test {
 protected:
  // A platform at `at`, stopped until its object is activated; D = moveDuration.
  MovingPlatforme* Make(float D, const eng::Vector3& delta, eng::Transform* parent = nullptr,
                        const eng::Vector3& at = eng::Vector3(0)) {
    auto* go = eng::GameObject::Create("Platform", parent);
    go->SetActive(false);
    go->transform().set_localPosition(at);
    auto* p = go->AddComponent<MovingPlatforme>();
    p->moveDuration = D;
    p->moveDelta = delta;
    return p;
  }
  // Steps of 0.01 s: one physics step each.
  void Run(float seconds) { world.Run(static_cast<int>(seconds * 100 + 0.5f), 0.01f); }
  static float X(MovingPlatforme* p) { return p->transform().position().x; }

  eng::World world{eng::WorldConfig{.seed = 5}};
};

TEST_F(Platforms, PathsOverTime) {
  struct Case {
    const char* name;
    bool pingpong, oneLoop;
    float D;
    std::vector<std::pair<float, float>> xAt;  // (time since start, expected x) with delta (4, 0, 0)
  };
  const Case cases[] = {
      {"ping-pong", true, false, 1, {{0.5f, 2}, {1.0f, 4}, {1.5f, 2}, {2.0f, 0}, {2.5f, 2}, {3.0f, 4}}},
      {"ping-pong once", true, true, 2, {{1.0f, 2}, {2.0f, 4}, {3.0f, 2}, {4.0f, 0}, {6.0f, 0}}},
      // Back at the start on the step that reaches D, so each cycle lasts D plus one step.
      {"restarting", false, false, 1, {{0.5f, 2}, {0.9f, 3.6f}, {1.05f, 0.16f}, {1.5f, 1.96f}, {2.5f, 1.92f}}},
      {"one way once", false, true, 1, {{0.5f, 2}, {1.0f, 4}, {3.0f, 4}}},
  };
  for (const Case& c : cases) {
    MovingPlatforme* p = Make(c.D, {4, 0, 0});
    p->pingpong = c.pingpong;
    p->oneLoop = c.oneLoop;
    p->gameObject().SetActive(true);
    float t = 0;
    for (auto [when, x] : c.xAt) {
      Run(when - t);
      t = when;
      EXPECT_NEAR(X(p), x, 0.06f) << c.name << " at " << when;
    }
    eng::DestroyImmediate(&p->gameObject());
  }
}

TEST_F(Platforms, StopDelaysAlternateMovingAndPausing) {
  MovingPlatforme* p = Make(10, {10, 0, 0});  // 1 unit per second, linear
  p->UseStopDelay = true;
  p->MinMaxStopDelay = {1, 1};
  p->MinMaxStopDelayDuration = {0.5f, 0.5f};
  p->gameObject().SetActive(true);
  Run(1.0f);
  EXPECT_NEAR(X(p), 1.0f, 0.03f);
  Run(0.5f);
  EXPECT_NEAR(X(p), 1.0f, 0.03f) << "paused";
  Run(1.0f);
  EXPECT_NEAR(X(p), 2.0f, 0.03f);
  Run(0.5f);
  EXPECT_NEAR(X(p), 2.0f, 0.03f);
  Run(0.5f);
  EXPECT_NEAR(X(p), 2.5f, 0.03f);

  // Stopped, it keeps its place and timers; started again it goes on from there.
  p->Activate(false);
  Run(1.0f);
  EXPECT_NEAR(X(p), 2.5f, 0.03f);
  p->UseStopDelay = false;
  p->Activate(true);
  Run(1.0f);
  EXPECT_NEAR(X(p), 3.5f, 0.05f);
}

TEST_F(Platforms, LocalModeMovesInTheParentsSpaceAndWorldModeInTheWorld) {
  auto* parent = eng::GameObject::Create("Parent");
  parent->transform().set_position({100, 0, 0});
  parent->transform().set_rotation(eng::Quat::Euler(0, 90, 0));  // +Z turns to +X
  MovingPlatforme* local = Make(1, {0, 0, 4}, &parent->transform());
  local->local = true;
  MovingPlatforme* world_ = Make(1, {0, 0, 4}, &parent->transform());
  world_->local = false;
  local->gameObject().SetActive(true);
  world_->gameObject().SetActive(true);
  Run(1.0f);
  EXPECT_NEAR(eng::Vec3::Distance(local->transform().position(), {104, 0, 0}), 0, 0.05f);
  EXPECT_NEAR(eng::Vec3::Distance(world_->transform().position(), {100, 0, 4}), 0, 0.05f);
  // Headings are world displacements of the translation.
  EXPECT_NEAR(eng::Vec3::Distance(local->curLookDir1(), {4, 0, 0}), 0, 1e-3f);
  EXPECT_NEAR(eng::Vec3::Distance(local->curLookDir2(), {-4, 0, 0}), 0, 1e-3f);

  // A reset puts it back where it was made, stopped; a replay restarts it.
  local->ResetMovingPlatform();
  EXPECT_FALSE(local->Started());
  EXPECT_NEAR(eng::Vec3::Distance(local->transform().position(), {100, 0, 0}), 0, 1e-3f);
  local->RestCollectible();
  Run(0.5f);
  EXPECT_NEAR(eng::Vec3::Distance(local->transform().position(), {102, 0, 0}), 0, 0.05f);
}

TEST_F(Platforms, AKinematicBodyCarriesWhatStandsOnItAndRotationGoesAndComesBack) {
  auto* go = eng::GameObject::Create("Deck");
  go->SetActive(false);
  go->AddComponent<eng::BoxCollider>()->set_size({6, 0.4f, 6});
  auto* body = go->AddComponent<eng::Rigidbody>();
  auto* p = go->AddComponent<MovingPlatforme>();
  p->moveDuration = 2;
  p->moveDelta = {6, 0, 0};
  p->bodyToMove = body;
  go->SetActive(true);
  EXPECT_TRUE(body->isKinematic());
  // A box resting on the deck rides along with it.
  auto* box = eng::GameObject::Create("Box");
  box->transform().set_position({0, 0.7f, 0});
  box->AddComponent<eng::BoxCollider>()->set_size({1, 1, 1});
  box->AddComponent<eng::Rigidbody>();
  Run(2.0f);
  EXPECT_NEAR(body->position().x, 6.0f, 0.06f);
  EXPECT_GT(box->transform().position().x, 3.0f);
  EXPECT_GT(box->transform().position().y, 0.3f) << "still on the deck";

  auto* spin = Make(0, {0, 0, 0});
  spin->moveRotationDuration = 1;
  spin->rotationDelta = {0, 90, 0};
  spin->gameObject().SetActive(true);
  Run(1.0f);
  EXPECT_NEAR(eng::Quat::Angle(spin->transform().rotation(), eng::Quat::Euler(0, 90, 0)), 0, 1.5f);
  Run(1.0f);
  EXPECT_NEAR(eng::Quat::Angle(spin->transform().rotation(), eng::Quaternion(1, 0, 0, 0)), 0, 1.5f);
}

TEST_F(Platforms, ATriggerZoneStartsItsPlatformsAfterTheirDelayAndHidesItsObjects) {
  auto* zone = eng::GameObject::Create("Zone");
  zone->transform().set_position({0, 0, 10});
  auto* box = zone->AddComponent<eng::BoxCollider>();
  box->set_size({6, 4, 2});
  box->set_isTrigger(true);
  auto* trigger = zone->AddComponent<TriggerMovingPlatforme>();
  auto* sign = eng::GameObject::Create("Sign", &zone->transform());
  trigger->_ListObjectToDisable = {sign};
  MovingPlatforme* p = Make(1, {4, 0, 0}, nullptr, {20, 0, 0});
  p->triggerMoving = trigger;
  p->delayBeforeStart = 1;
  p->gameObject().SetActive(true);

  // The rider's sensor: a body with the handler, crossing the zone at 10 m/s.
  auto* sensor = eng::GameObject::Create("Sensor");
  sensor->AddComponent<eng::SphereCollider>()->set_radius(0.5f);
  auto* rb = sensor->AddComponent<eng::Rigidbody>();
  rb->set_useGravity(false);
  sensor->AddComponent<TriggerMovingPlatformeHandler>();
  sensor->transform().set_position({0, 0, 5});
  Run(0.1f);
  ASSERT_EQ(trigger->_ListPlatforme.size(), 1u);
  EXPECT_FALSE(p->Started());
  rb->set_velocity({0, 0, 10});
  Run(0.5f);  // the sensor enters the zone at about 0.35 s
  EXPECT_TRUE(p->Started());
  EXPECT_FALSE(sign->activeSelf());
  EXPECT_NEAR(X(p), 20.0f, 1e-4f) << "waiting for its delay";
  Run(0.8f);
  EXPECT_NEAR(X(p), 20.0f, 1e-4f);
  Run(0.5f);
  EXPECT_GT(X(p), 20.5f);
  trigger->RestCollectible();  // a replay shows the hidden objects again
  EXPECT_TRUE(sign->activeSelf());
}

}  // namespace

namespace {

TEST_F(Platforms, RunningPlatformsAllocateNothing) {
  MovingPlatforme* slide = Make(1, {4, 0, 0});
  slide->UseStopDelay = true;
  slide->MinMaxStopDelay = {0.3f, 0.3f};
  slide->MinMaxStopDelayDuration = {0.1f, 0.1f};
  slide->moveRotationDuration = 0.5f;
  slide->rotationDelta = {0, 45, 0};
  auto* deck = eng::GameObject::Create("Deck");
  deck->SetActive(false);
  deck->AddComponent<eng::BoxCollider>();
  auto* p = deck->AddComponent<MovingPlatforme>();
  p->moveDuration = 0.7f;
  p->moveDelta = {0, 2, 0};
  p->moveRotationDuration = 0.4f;
  p->rotationDelta = {0, 0, 30};
  p->bodyToMove = deck->AddComponent<eng::Rigidbody>();
  deck->SetActive(true);
  slide->gameObject().SetActive(true);
  Run(1.0f);  // warm
  eng::testing::AllocationCounter count;
  Run(3.0f);
  EXPECT_EQ(count.allocations(), 0);
}

}  // namespace
