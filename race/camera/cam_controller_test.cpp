// The race camera against a rider whose maximum speed comes from a real upgrade controller.
#include "race/camera/cam_controller.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/particle_system.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/upgrades/upgradable_controller.h"
#include "race/camera/time_manager.h"
#include "race/characters/player.h"
#include "rider/movement/player_movement.h"

namespace {

using Ovix::MoxaToolkit::CameraRig::VirtualCamera;
// The frame length the easing check assumes for world.Run; at this rate 18 frames are 0.3 s.
constexpr float kDt = 1.0f / 60.0f;

// Builds a rider whose global maximum speed is an upgrade statistic plus speedMaxAdd, and a camera
// object wired to it. The world is declared first, so it exists before SetUp creates objects in
// it.
class CamControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Debug::SetStderrEnabled(false);
    // The type and statistic names must match those in the rider's maxSpeedValue below, which is
    // how the 30 reaches the camera's speed ratio.
    maxSpeed->typeId = "maxSpeed";
    maxSpeed->listStats.push_back({.name = "maxSpeed", .levels = {30}});
    upgradeDef->listStatsFixe = {maxSpeed.get()};
    game = eng::GameObject::Create("Game");
    auto* upgrades = game->AddComponent<UpgradableController>();
    upgrades->def = upgradeDef.get();
    upgrades->Setup();

    auto* r = eng::GameObject::Create("Rider", &game->transform());
    // Inactive until its components refer to each other, as with the camera object further down.
    r->SetActive(false);
    movement = r->AddComponent<PlayerMovement>();
    movement->maxSpeedValue = {SavedDataTUType(SavedDataTUCategory::UPGRADE, "maxSpeed"), "maxSpeed"};
    player = r->AddComponent<Player>();
    player->playerMovement = movement;
    r->SetActive(true);

    auto* camGo = eng::GameObject::Create("Cam", &game->transform());
    camGo->SetActive(false);
    cam = camGo->AddComponent<CamController>();
    cam->virtualCameraGame = eng::GameObject::Create("RaceVcam", &game->transform())->AddComponent<VirtualCamera>();
    cam->virtualCameraMainMenu = eng::GameObject::Create("MenuVcam", &game->transform())->AddComponent<VirtualCamera>();
    lines = eng::GameObject::Create("Lines", &camGo->transform())->AddComponent<eng::ParticleSystem>();
    boostLines = eng::GameObject::Create("BoostLines", &camGo->transform())->AddComponent<eng::ParticleSystem>();
    // Looping systems do not run out by themselves, so isPlaying changes only when the controller
    // starts or stops them.
    lines->looping = boostLines->looping = true;
    cam->particleSpeed = {lines};
    cam->particleSpeedOnlyBoost = {boostLines};
    camGo->SetActive(true);
    cam->Setup(player);
  }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }
  float Fov() const { return cam->virtualCameraGame->fieldOfView; }
  float Noise() const { return cam->virtualCameraGame->noise.amplitudeGain; }

  eng::World world;
  eng::LogCapture log;
  std::unique_ptr<UpgradableStat> maxSpeed = std::make_unique<UpgradableStat>();
  std::unique_ptr<UpgradableDef> upgradeDef = std::make_unique<UpgradableDef>();
  eng::GameObject* game = nullptr;
  PlayerMovement* movement = nullptr;
  Player* player = nullptr;
  CamController* cam = nullptr;
  eng::ParticleSystem* lines = nullptr;
  eng::ParticleSystem* boostLines = nullptr;
};

TEST_F(CamControllerTest, SetupHandsTheRiderToBothCamerasAtRestAndSubscribesOnce) {
  EXPECT_EQ(cam->virtualCameraGame->follow.get(), &player->transform());
  EXPECT_EQ(cam->virtualCameraMainMenu->lookAt.get(), &player->transform());
  EXPECT_FLOAT_EQ(Fov(), cam->baseFOV);
  // A second set-up with the same rider must leave one handler on each event.
  cam->Setup(player);
  EXPECT_EQ(movement->onShakeCam.Count(), 1u);
  EXPECT_EQ(movement->onBoostEffect.Count(), 1u);
  cam->GameOver();
  EXPECT_EQ(cam->virtualCameraGame->follow.get(), nullptr);
  EXPECT_EQ(cam->virtualCameraGame->lookAt.get(), nullptr);
  // Game over releases the race camera alone.
  EXPECT_EQ(cam->virtualCameraMainMenu->follow.get(), &player->transform());
}

TEST_F(CamControllerTest, SpeedLinesStartAtExactlyTheThreshold) {
  // With the default threshold of 100 this is 99.99, just short of starting the lines.
  movement->set_currentSpeed(cam->minSpeedToParticleSpeed - 0.01f);
  world.Run(1);
  EXPECT_FALSE(lines->isPlaying());
  movement->set_currentSpeed(cam->minSpeedToParticleSpeed);
  world.Run(1);
  EXPECT_TRUE(lines->isPlaying());
  EXPECT_TRUE(cam->particleSpeedActive);
  EXPECT_FALSE(boostLines->isPlaying());  // no boost
  cam->Win();
  EXPECT_FALSE(lines->isPlaying());
}

// The view eases to base + speed share of (max + add - base), plus the boost term.
TEST_F(CamControllerTest, TheViewWidensWithSpeedAndBoosts) {
  // maxStat and speedMaxAdd add up to the global maximum speed; fov is the value the view settles
  // at, not the one after a single frame.
  struct Case {
    float speed;
    bool boost;
    int maxStat;
    float speedMaxAdd;
    float fov;
    bool boostLines;
  };
  // Each row starts from the view the previous one left. The targets run 85, 110, 110, 125, 60 and
  // 80, so easing is checked widening, narrowing and at rest. In the fourth row 45 / 50 is 0.9,
  // giving 60 + 45 + 20 = 125, and 45 is past the boost-lines speed of 40.
  const Case cases[] = {
      {25, false, 30, 20, 60 + 0.5f * 50, false},      // half the global maximum (30 + 20)
      {80, false, 30, 20, 110, false},                 // beyond it: clamped
      {30, true, 30, 20, 60 + 0.6f * 50 + 20, false},  // a boost below the boost-lines speed
      {45, true, 30, 20, 60 + 0.9f * 50 + 20, true},
      {45, false, 0, 0, 60, false},  // a global maximum of 0: no speed term
      {45, true, 0, 0, 80, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " " << c.boost << " " << c.maxStat);
    maxSpeed->listStats[0].levels = {c.maxStat};
    game->GetComponent<UpgradableController>()->Setup();  // statistics are read once per change of definition
    movement->speedMaxAdd = c.speedMaxAdd;
    movement->set_currentSpeed(c.speed);
    movement->isBoostArrowActive = c.boost;
    const float before = Fov();
    world.Run(1);
    // About 0.083 without a boost and 0.05 with one. The first row therefore moves from 60 to
    // about 62.08 in its first frame.
    const float k = (c.boost ? cam->boostFOVSpeed : cam->fovLerpSpeed) * kDt;
    EXPECT_NEAR(Fov(), before + (c.fov - before) * k, 1e-3f);  // one frame of easing
    // Ten seconds of frames: even at 0.05 a frame, the gap left is far below the tolerance.
    world.Run(600);
    EXPECT_NEAR(Fov(), c.fov, 1e-2f);
    EXPECT_EQ(boostLines->isPlaying(), c.boostLines);
  }
}

TEST_F(CamControllerTest, OverlappingShakesEndWithTheFirst) {
  // Invoked through the rider's event and not by calling the camera, so the subscription made in
  // Setup is tested too.
  movement->onShakeCam.Invoke(0.75f, 0.5f);
  EXPECT_FLOAT_EQ(Noise(), 0.75f);
  world.Run(18);  // 0.3 s
  movement->onShakeCam.Invoke(1.5f, 0.5f);
  EXPECT_FLOAT_EQ(Noise(), 1.5f);
  world.Run(11);  // 0.48 s after the first
  EXPECT_FLOAT_EQ(Noise(), 1.5f);
  // 31 frames are about 0.52 s for the first shake but only 13 frames, about 0.22 s, for the
  // second.
  world.Run(2);  // past 0.5 s: the first shake's end silences the second
  EXPECT_EQ(Noise(), 0);
  // This shake needs 12 frames of game time and gets 13 after the pause. The second shake's timer,
  // due 48 unpaused frames after the first began, has not ended by then (31 + 13 = 44), so it is
  // this shake's own end that is seen.
  movement->onShakeCam.Invoke(1, 0.2f);
  eng::Time::set_timeScale(0);  // game time: a paused game keeps shaking
  world.Run(30);
  EXPECT_FLOAT_EQ(Noise(), 1);
  eng::Time::set_timeScale(1);
  world.Run(13);
  EXPECT_EQ(Noise(), 0);
}

TEST_F(CamControllerTest, BulletTimeKeepsThePhysicsResolutionAndZeroPausesOnly) {
  auto* tm = eng::GameObject::Create("Time")->AddComponent<TimeManager>();
  const float step = eng::Time::fixedDeltaTime();
  // Scaling the step by 0 would leave physics with a step of zero length, so the step has to
  // survive the pause unchanged.
  tm->SetBulletTime(0);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_EQ(eng::Time::fixedDeltaTime(), step);
  const auto steps = world.fixedStepCount();
  world.Run(10);
  EXPECT_EQ(world.fixedStepCount(), steps);  // paused
  tm->SetBulletTime(0.25f);
  // 0.01 * 0.25 is 0.0025: game time runs at a quarter of its speed with steps a quarter as long,
  // so as many steps fall in a real second as before.
  EXPECT_FLOAT_EQ(eng::Time::fixedDeltaTime(), tm->defaultFixedTimestep * 0.25f);
  // Both values return to the defaults, whatever scale was set before.
  tm->SetDefaultTime();
  EXPECT_EQ(eng::Time::timeScale(), tm->defaultTimescale);
  EXPECT_EQ(eng::Time::fixedDeltaTime(), tm->defaultFixedTimestep);
}

}  // namespace
