/*
 * Runs particle systems in a headless World and checks how many particles live, where they are and
 * which settings survive serialising and instantiating. World::Run takes a number of frames, and
 * the expected counts rest on 60 frames per second of game time. Most tests start from MakeSystem
 * and then adjust fields, which the simulation reads afresh on later frames. Counts are exact
 * because emission carries its fractions from frame to frame.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/world.h"
#include "engine/render/particle_range_io.h"
#include "engine/serial/json_io.h"

namespace eng {
namespace {

// The system is already playing when AddComponent returns, as playOnAwake defaults to true; the
// fields set here apply from the first frame. A duration of 100 s keeps the end of the cycle out
// of tests that do not shorten it. Callers create a World first.
ParticleSystem* MakeSystem(float rate, float lifetime) {
  GameObject* go = GameObject::Create("FX");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->rateOverTime = rate;
  ps->startLifetime = lifetime;
  ps->duration = 100;
  return ps;
}

TEST(ParticleSystemTest, EmitsRateTimesTimeAndParticlesDieAfterTheirLifetime) {
  struct Case {
    float rate, lifetime, seconds;
    int expected;
  };
  // The last case outlives its particles: at 10 per second and 0.5 s of life, 5 are alive however
  // long it runs. In the others nothing has died yet, so the count is rate × seconds.
  const Case cases[] = {{10, 5, 2, 20}, {30, 5, 1, 30}, {7, 5, 3, 21}, {10, 0.5f, 2, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rate " << c.rate << " lifetime " << c.lifetime << " for " << c.seconds);
    World world;
    ParticleSystem* ps = MakeSystem(c.rate, c.lifetime);
    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting down.
    world.Run(static_cast<int>(c.seconds * 60 + 0.5f));
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), c.expected);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    // Stop leaves living particles to age. The lifetime in frames plus two is enough for the
    // youngest to go, and only then does isStopped() hold.
    world.Run(static_cast<int>(c.lifetime * 60) + 2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
  }
}

TEST(ParticleSystemTest, BurstsLoopingAndTheCap) {
  World world;
  ParticleSystem* ps = MakeSystem(0, 10);
  ps->duration = 1;
  // With a rate of 0 only bursts emit. The second one fires at 0.5 s and again at 0.75 s, so a
  // full cycle adds 5 + 3 + 3 = 11, and a 10 s lifetime lets none die here.
  ps->bursts = {{0.0f, 5, 1, 0.0f}, {0.5f, 3, 2, 0.25f}};
  world.Run(54);  // 0.9 s: 5 + 3 + 3
  EXPECT_EQ(ps->particleCount(), 11);
  world.Run(6);  // 1.0 s: the second cycle starts with its time-0 burst
  EXPECT_EQ(ps->particleCount(), 16);
  world.Run(54);  // 1.9 s: and the rest of it
  EXPECT_EQ(ps->particleCount(), 22);
  ps->maxParticles = 25;
  // Another cycle's worth would make 33, but emission stops at the cap of 25.
  world.Run(60);
  EXPECT_EQ(ps->particleCount(), 25);

  ParticleSystem* once = MakeSystem(20, 0.5f);
  once->looping = false;
  once->duration = 1;
  world.Run(60);
  EXPECT_FALSE(once->isEmitting());
  EXPECT_TRUE(once->isPlaying());  // until its last particle dies
  world.Run(40);
  EXPECT_FALSE(once->isPlaying());
  EXPECT_EQ(once->particleCount(), 0);
}

TEST(ParticleSystemTest, StopClearPlayAndDisable) {
  World world;
  ParticleSystem* ps = MakeSystem(60, 5);
  ps->playOnAwake = false;
  world.Run(10);
  // playOnAwake was read when the component was enabled, before the field changed.
  ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  world.Run(30);
  EXPECT_EQ(ps->particleCount(), 0);
  // Play after a Stop restarts the clock and the emission remainder, so 30 frames at 60 per second
  // give exactly 30.
  ps->Play();
  world.Run(30);
  EXPECT_EQ(ps->particleCount(), 30);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isPlaying());
  ps->Emit(4);
  EXPECT_EQ(ps->particleCount(), 4);
  // Deactivating the object disables the component, which drops its particles and stops it, unlike
  // Clear above, which left it playing.
  ps->gameObject().SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

// Zero speed and radius put each particle exactly at its emitter, so any later offset comes from
// gravity or from the simulation space.
TEST(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitterAndGravityPulls) {
  World world;
  ParticleSystem* ws = MakeSystem(0, 10);
  ws->simulationSpace = ParticleSystemSimulationSpace::World;
  ws->startSpeed = 0.0f;
  ws->shapeRadius = 0;
  ws->gravityModifier = 1;
  ParticleSystem* ls = MakeSystem(0, 10);
  ls->startSpeed = 0.0f;
  ls->shapeRadius = 0;
  world.Run(1);
  ws->Emit(1);
  ls->Emit(1);
  ws->transform().set_position({10, 0, 0});
  ls->transform().set_position({10, 0, 0});
  world.Run(60);
  Vector3 w = ws->WorldPosition(ws->particles()[0]);
  EXPECT_NEAR(w.x, 0.0f, 1e-4f);
  // The tolerance covers the stepping: velocity is updated before position, so 60 steps fall 9.81
  // × 61 / 120 ≈ 4.99 rather than 4.905.
  EXPECT_NEAR(w.y, -0.5f * 9.81f, 0.2f);  // about g t² / 2 after one second
  EXPECT_NEAR(ls->WorldPosition(ls->particles()[0]).x, 10.0f, 1e-4f);
}

TEST(ParticleSystemTest, SettingsRoundTripThroughJsonAndBadValuesAreNamed) {
  World world;
  ParticleSystem* ps = MakeSystem(12, 2);
  ps->startSpeed = ParticleRange(1.0f, 4.0f);
  ps->startColor = Color(0.25f, 0.5f, 1.0f, 0.75f);
  ps->simulationSpace = ParticleSystemSimulationSpace::World;
  ps->bursts = {{0.5f, 9, 2, 0.1f}};
  Json j = ToJson(*ps);
  EXPECT_EQ(j["startLifetime"], Json(2.0f));  // a constant stays a plain number
  EXPECT_EQ(j["startSpeed"], Json::array({1.0f, 4.0f}));

  ParticleSystem* back = GameObject::Create("Back")->AddComponent<ParticleSystem>();
  CollectingReader reader("fx.json");
  JsonIO<ParticleSystem>::Read(*back, j, reader);
  EXPECT_TRUE(reader.errors().empty());
  EXPECT_EQ(back->startSpeed.min, 1.0f);
  EXPECT_EQ(back->startSpeed.max, 4.0f);
  EXPECT_EQ(back->startColor, ps->startColor);
  EXPECT_EQ(back->simulationSpace, ParticleSystemSimulationSpace::World);
  ASSERT_EQ(back->bursts.size(), 1u);
  EXPECT_EQ(back->bursts[0].cycles, 2);

  // A string is neither accepted form, so the range reader reports one error, which must carry the
  // path of the field and the expected form.
  Json bad = {{"startSize", "big"}};
  CollectingReader badReader("fx.json");
  JsonIO<ParticleSystem>::Read(*back, bad, badReader);
  ASSERT_EQ(badReader.errors().size(), 1u);
  EXPECT_NE(badReader.errors()[0].find("/startSize"), std::string::npos);
  EXPECT_NE(badReader.errors()[0].find("[min, max]"), std::string::npos);
}

TEST(ParticleSystemTest, InstantiateCopiesTheSettingsNotTheParticles) {
  World world;
  ParticleSystem* ps = MakeSystem(25, 3);
  ps->startColor = Color(1, 0.5f, 0, 1);
  ps->bursts = {{0.2f, 7, 1, 0.01f}};
  // After half a second the source holds 12 streamed particles and 7 from the burst, so the copy's
  // count of 0 shows that they were not carried over.
  world.Run(30);
  ParticleSystem* copy = Instantiate(*ps);
  EXPECT_EQ(copy->startColor, ps->startColor);
  EXPECT_FLOAT_EQ(copy->rateOverTime, 25);
  ASSERT_EQ(copy->bursts.size(), 1u);
  EXPECT_EQ(copy->bursts[0].count, 7);
  EXPECT_EQ(copy->particleCount(), 0);
}

}  // namespace
}  // namespace eng
