// The riding sandbox as the binary builds it, headless.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/testing/temp_dir.h"
#include "game/game_scene.h"
#include "game/sandbox_rider.h"
#include "rider/movement/player_movement.h"
#include "track/terrain/terrain_manager.h"

namespace {

// Each test builds its own world with a fixed seed and a temporary data folder. `world` is
// declared after `dir`, so it is destroyed first and the folder outlives it. The raw pointers
// refer to things the world holds, so they are good only while it lives.
struct SandboxTest : ::testing::Test {
  eng::testing::TempDir dir;
  std::unique_ptr<eng::World> world;
  eng::InputSystem* input = nullptr;
  SandboxRider* sandbox = nullptr;
  TerrainManager* terrain = nullptr;

  void SetUp() override {
    RegisterGameTypes();
    world = std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dir.str(), .headless = true, .seed = 3});
    input = &world->GetOrAddSystem<eng::InputSystem>();
    eng::Screen::SetResolution(1080, 1920);
    LoadGameContent(*world);
    std::string why;
    ASSERT_TRUE(LoadSandboxScene(why)) << why;
    for (const auto& root : world->scene().roots()) {
      if (!sandbox) sandbox = root->GetComponentInChildren<SandboxRider>(true);
      if (!terrain) terrain = root->GetComponentInChildren<TerrainManager>(true);
    }
    ASSERT_TRUE(sandbox && terrain);
  }
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) world->Tick(1.0f / 60.0f);
  }
};

TEST_F(SandboxTest, TheRealRiderRidesTheEndlessSlopeAsTheTerrainStreamsAhead) {
  eng::LogCapture logs;
  // The rider is made when the sandbox's Start runs, so the world has to tick before player() is
  // read.
  Tick(2);
  Player* rider = sandbox->player();
  ASSERT_NE(rider, nullptr);
  PlayerMovement* m = rider->playerMovement.get();
  ASSERT_TRUE(m->canMove());
  EXPECT_GT(m->currentFuel(), 0.0f);
  const float startZ = rider->transform().position().z;
  // Holds and releases, as a player rides: dives in the air, jumps from the ground.
  eng::InputScript hold;
  // Eight holds begin at frames 0, 50, up to 350, each 40 frames long with 10 released; the last
  // lets go at 390, inside the 400 ticks below.
  for (int f = 0; f < 400; f += 50) hold.Down(f, eng::Vector2(540, 900)).Up(f + 40);
  input->PlayScript(hold);
  Tick(400);
  // Fetched again because a respawn replaces the Player, which would leave the earlier pointer
  // dangling.
  rider = sandbox->player();
  ASSERT_NE(rider, nullptr);
  const eng::Vector3 at = rider->transform().position();
  EXPECT_GT(at.z, startZ + 40.0f) << "it rides down the slope";
  EXPECT_EQ(sandbox->respawns(), 0) << "nothing ends a ride straight down with the tank kept full";
  EXPECT_GE(terrain->lastChunkZ(), at.z + terrain->chunkLength * 3);
  EXPECT_LE(terrain->activeChunks().size(), size_t(terrain->chunksAhead + 2));
  EXPECT_EQ(logs.Count(eng::LogType::Error), 0);
  EXPECT_EQ(logs.Count(eng::LogType::Warning), 0);
}

TEST_F(SandboxTest, TouchesDriveTheRiderAndALossPutsItBackWithItsTuning) {
  Tick(1);
  // The ride starts with a drop: a held finger dives.
  eng::InputScript script;
  script.Down(0, eng::Vector2(540, 900)).Up(30);
  input->PlayScript(script);
  // Ten ticks fall inside the 30-frame hold, so the dive is read with the finger still down.
  Tick(10);
  Player* rider = sandbox->player();
  ASSERT_NE(rider, nullptr);
  EXPECT_TRUE(rider->playerMovement->isDiving());
  Tick(40);
  // A value being tried, then a loss: the rider comes back with it, refuelled, further down.
  rider->playerMovement->forceJumpRelease = 13.5f;
  const float lostZ = rider->transform().position().z;
  rider->playerMovement->OutOfFuelGameOver();
  // With the default respawnDelay of one second, the respawn takes about 60 of these 90 ticks.
  Tick(90);
  ASSERT_EQ(sandbox->respawns(), 1);
  Player* again = sandbox->player();
  ASSERT_NE(again, nullptr);
  // Spawn copies the old rider before destroying it, so the two have different addresses, and the
  // copy brings the tried value along.
  EXPECT_NE(again, rider);
  EXPECT_EQ(again->playerMovement->forceJumpRelease, 13.5f);
  EXPECT_TRUE(again->playerMovement->canMove());
  EXPECT_GE(again->transform().position().z, lostZ - 1.0f);
}

}  // namespace
