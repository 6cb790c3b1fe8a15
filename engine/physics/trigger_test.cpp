/*
 * Steps a World with trigger volumes in it and checks which objects are told of an entry. The
 * tests place boxes and balls, attach Entries components that log the other object's name, run
 * short fixed steps and compare the logs. An entry is a change from apart to overlapping, so the
 * tests count log lines after passing through, resting inside, and leaving by deactivation,
 * disabling or destruction.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/testing/physics_scene.h"

using namespace eng;
using eng::testing::MakeBall;
using eng::testing::MakeBox;

namespace {
// At 10 m/s a body covers 0.1 m per step, so 50 steps bring the ball from x = -5 to the centre of
// the volume.
constexpr float kDt = 0.01f;

// Logs the names of the objects whose colliders entered this object's volumes (or it theirs).
struct Entries : Behaviour {
  // Kept in order of arrival with repeats, so the size is the number of entries.
  std::vector<std::string> names;
  void OnTriggerEnter(Collider& other) override { names.push_back(other.gameObject().name()); }
};

// A pick-up volume at the origin and a ball flying through it along x at 10 m/s.
struct Flythrough {
  Flythrough() {
    pickup = MakeBox("Pickup", {0, 0, 0}, {2, 2, 2}, "collectible", true);
    pickupLog = pickup->AddComponent<Entries>();
    ball = MakeBall("Ball", {-5, 0, 0});
    ball->set_useGravity(false);
    ballLog = ball->gameObject().AddComponent<Entries>();
  }
  // Replaces the velocity on each call, so Fly(0, n) stops the ball and just lets n steps pass.
  void Fly(float vx, int steps) {
    ball->set_velocity({vx, 0, 0});
    world.Run(steps, kDt);
  }
  World world;
  GameObject* pickup;
  Entries* pickupLog;
  Rigidbody* ball;
  Entries* ballLog;
};
}  // namespace

// 100 steps carry the ball from x = -5 to about 5, and the second flight brings it back. The logs
// must grow by one per pass, not by one per overlapping step.
TEST(Trigger, EntryIsRaisedOncePerEntryOnBothObjects) {
  Flythrough f;
  f.Fly(10, 100);  // through and out the other side
  EXPECT_EQ(f.pickupLog->names, std::vector<std::string>{"Ball"});
  EXPECT_EQ(f.ballLog->names, std::vector<std::string>{"Pickup"});
  f.Fly(-10, 100);  // and back: a second entry
  EXPECT_EQ(f.pickupLog->names.size(), 2u);
  EXPECT_EQ(f.ballLog->names.size(), 2u);
}

TEST(Trigger, StayingInsideRaisesNothingMore) {
  Flythrough f;
  f.Fly(10, 50);  // at the centre
  // The ball rests inside for 200 more steps; reporting every overlapping step would push the
  // counts far above one.
  f.Fly(0, 200);
  EXPECT_EQ(f.pickupLog->names.size(), 1u);
  EXPECT_EQ(f.ballLog->names.size(), 1u);
}

TEST(Trigger, DeactivatedOrDestroyedInsideLeavesTheVolume) {
  Flythrough f;
  f.Fly(10, 50);
  ASSERT_EQ(f.pickupLog->names.size(), 1u);
  f.ball->gameObject().SetActive(false);
  f.world.Run(5, kDt);
  f.ball->gameObject().SetActive(true);
  f.Fly(0, 5);
  EXPECT_EQ(f.pickupLog->names.size(), 2u) << "coming back inside is a new entry";

  // Deactivated and back within one frame still counts as leaving.
  f.ball->gameObject().SetActive(false);
  // No step runs between the two calls, so comparing one step's overlaps with the next would show
  // no gap. The departure has to be registered by the deactivation itself.
  f.ball->gameObject().SetActive(true);
  f.Fly(0, 2);
  EXPECT_EQ(f.pickupLog->names.size(), 3u);

  Destroy(&f.ball->gameObject());
  f.world.Run(3, kDt);
  // A different body takes the destroyed ball's place. It must count as a fourth entry, and back()
  // confirms whose it is.
  Rigidbody* other = MakeBall("Other", {0, 0, 0});
  other->set_useGravity(false);
  f.world.Run(3, kDt);
  EXPECT_EQ(f.pickupLog->names.back(), "Other");
  EXPECT_EQ(f.pickupLog->names.size(), 4u);
}

// The expected count is 1 after flying in, 2 after the collider is enabled again and 3 after the
// trigger flag is restored.
TEST(Trigger, DisabledColliderLeavesAndTurningTheTriggerOffEndsIt) {
  Flythrough f;
  f.Fly(10, 50);
  auto* volume = f.pickup->GetComponent<BoxCollider>();
  volume->set_enabled(false);
  f.Fly(0, 3);
  volume->set_enabled(true);
  f.Fly(0, 3);
  EXPECT_EQ(f.pickupLog->names.size(), 2u);
  // Nothing is checked while the box is solid, but the final count covers it: an entry raised in
  // these steps would make it 4.
  volume->set_isTrigger(false);  // now a solid box the ball sits inside: no more entries
  f.Fly(0, 3);
  volume->set_isTrigger(true);
  f.Fly(0, 3);
  EXPECT_EQ(f.pickupLog->names.size(), 3u);
}

// The rock and the second zone both overlap the first zone, yet none of the three has a Rigidbody,
// so no entry is raised, not even between two triggers.
TEST(Trigger, NeedsABodyOnOneSide) {
  World world;
  GameObject* volume = MakeBox("Zone", {0, 0, 0}, {4, 4, 4}, "trigger", true);
  auto* log = volume->AddComponent<Entries>();
  MakeBox("Rock", {0, 0, 0}, {1, 1, 1});                    // static, inside the zone
  MakeBox("Zone2", {1, 0, 0}, {2, 2, 2}, "trigger", true);  // static trigger overlapping
  world.Run(10, kDt);
  EXPECT_TRUE(log->names.empty());
}

TEST(Trigger, KinematicSensorMovedIntoAStaticColliderEntersIt) {
  World world;
  GameObject* wall = MakeBox("Wall", {5, 0, 0}, {1, 4, 4});
  auto* wallLog = wall->AddComponent<Entries>();
  GameObject* sensor = MakeBox("Sensor", {0, 0, 0}, {1, 1, 1}, "trigger", true);
  auto* rb = sensor->AddComponent<Rigidbody>();
  rb->set_isKinematic(true);
  auto* sensorLog = sensor->AddComponent<Entries>();
  for (int i = 1; i <= 100; ++i) {
    // The targets run from x = 0.05 to 5, one for each step, so the sensor ends at the wall's
    // centre. The wall has no body; the sensor's kinematic one is enough.
    rb->MovePosition({0.05f * i, 0, 0});
    world.Tick(kDt);
  }
  EXPECT_EQ(sensorLog->names, std::vector<std::string>{"Wall"});
  EXPECT_EQ(wallLog->names, std::vector<std::string>{"Sensor"});
}

TEST(Trigger, BodyPartsReportToTheirObjectAndToTheBody) {
  World world;
  GameObject* finish = MakeBox("Finish", {0, 0, 10}, {10, 10, 1}, "trigger", true);
  auto* finishLog = finish->AddComponent<Entries>();
  Rigidbody* rider = MakeBall("Rider", {0, 0, 0});
  rider->set_useGravity(false);
  auto* riderLog = rider->gameObject().AddComponent<Entries>();
  // The nose gets no Rigidbody of its own. Parented to the rider 1 m ahead of the ball, it acts as
  // part of the rider's body and reaches the finish first.
  GameObject* nose = MakeBox("Nose", {0, 0, 1}, {0.5f, 0.5f, 0.5f}, "player");
  nose->transform().SetParent(&rider->transform());
  auto* noseLog = nose->AddComponent<Entries>();
  // Disabled behaviours hear of entries too, as in the engines we follow.
  noseLog->set_enabled(false);
  rider->set_velocity({0, 0, 10});
  // 100 steps cover 10 m, which takes the ball to the centre of the finish box and the nose beyond
  // it.
  world.Run(100, kDt);
  // The nose (ahead) and the ball each entered once; the body's object hears of both.
  EXPECT_EQ(finishLog->names, (std::vector<std::string>{"Nose", "Rider"}));
  EXPECT_EQ(noseLog->names, std::vector<std::string>{"Finish"});
  EXPECT_EQ(riderLog->names, (std::vector<std::string>{"Finish", "Finish"}));
}

TEST(Trigger, TriggersRidingOnABodyFollowIt) {
  World world;
  GameObject* coin = MakeBox("Coin", {0, 0, 10}, {1, 1, 1}, "collectible");
  auto* coinLog = coin->AddComponent<Entries>();
  Rigidbody* rider = MakeBall("Rider", {0, 0, 0});
  rider->set_useGravity(false);
  rider->GetComponent<SphereCollider>()->set_isTrigger(true);  // a magnet radius
  rider->GetComponent<SphereCollider>()->set_radius(2);
  rider->set_velocity({0, 0, 10});
  world.Run(30, kDt);
  EXPECT_TRUE(coinLog->names.empty());  // 3 m travelled: still 5 m short
  // Now about 9 m along, so the radius of 2 reaches past the coin's centre at 10.
  world.Run(60, kDt);
  EXPECT_EQ(coinLog->names, std::vector<std::string>{"Rider"});
  // Held back by contact, the body would stay short of 8, since the sphere touches the coin before
  // its own centre gets that far.
  EXPECT_GT(rider->transform().position().z, 8.0f) << "a trigger does not stop its body";
}

// The ball first meets the pickup, which deactivates itself in its own callback, then the mine at
// x = 3, which destroys the ball at once from inside a callback. The run must go on through both.
TEST(Trigger, CallbacksMayDeactivateOrDestroyWhatTheyTouch) {
  Flythrough f;
  struct Collect : Behaviour {
    void OnTriggerEnter(Collider&) override { gameObject().SetActive(false); }
  };
  f.pickup->AddComponent<Collect>();
  GameObject* mine = MakeBox("Mine", {3, 0, 0}, {1, 1, 1}, "obstacle", true);
  struct Explode : Behaviour {
    void OnTriggerEnter(Collider& other) override { DestroyImmediate(&other.gameObject()); }
  };
  mine->AddComponent<Explode>();
  // Taken while the ball is alive, so that its destruction can be checked later without touching
  // the raw pointer in f.
  ObjectRef<Rigidbody> ball(f.ball);
  f.Fly(10, 100);
  EXPECT_FALSE(f.pickup->activeSelf());
  EXPECT_EQ(f.pickupLog->names, std::vector<std::string>{"Ball"});
  EXPECT_FALSE(ball) << "destroyed by the mine";
}
