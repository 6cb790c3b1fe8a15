// The race screen's steady frame allocates nothing, coins flying into the counter included: a
// pooled icon joining or leaving the canvas reuses the canvas's cached nodes and lists.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/testing/alloc_counter.h"
#include "engine/testing/temp_dir.h"
#include "engine/ui/canvas_system.h"
#include "match/core_controller.h"
#include "match/stars_manager.h"
#include "profile/saved_data/saved_data_controller.h"
#include "race/camera/cam_controller.h"
#include "race/characters/character.h"
#include "race/characters/player.h"
#include "race/characters/team_handler.h"
#include "race/yields/score_controller.h"
#include "rider/movement/player_movement.h"
#include "rider/skin/player_skin_def.h"
#include "toolkit/localization/language_io.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/level_builder/static_decor.h"
#include "track/sections/section.h"
#include "track/sections/spawn_pos.h"
#include "ui/hud/ui_coins.h"
#include "ui/hud/ui_test_scene.h"

namespace {

TEST(RaceHudAllocations, ARaceFrameWithCoinsStartingAndLandingAllocatesNothing) {
  eng::Debug::SetStderrEnabled(false);
  eng::testing::TempDir dir;
  ui_test::Content content;
  ui_test::Game g(dir.path(), content, 540, 960, false);
  eng::CanvasSystem& canvases = eng::CanvasSystem::Of(*g.world);
  eng::DrawList drawList;
  g.app->Go(0);
  g.Frames(40);
  UICoins* coins = g.hud->uiCoins.get();
  ASSERT_NE(coins, nullptr);
  auto gain = [&] {
    g.core->currenciesController.WinCurrency(1000, &g.core->CurrentPlayer()->gameObject());
    g.Frames(2);
  };
  // The rider's numbers change every frame (counters re-text, gauges move) while coins fly.
  float t = 0.0f;
  auto frame = [&] {
    t += 1.0f / 60.0f;
    g.Movement()->set_currentSpeed(12.0f + 8.0f * std::sin(t * 3.0f));
    g.Movement()->set_currentFuel(2.5f + 2.0f * std::sin(t));
    g.RideForward(std::sin(t * 0.5f) > 0.0f ? 0.3f : -0.3f);
    g.Frame();
    canvases.UpdateCanvases();
    canvases.BuildDrawList(drawList);
  };
  // Warm-up: two waves, so pools, node caches and buffers reach their working size.
  for (int wave = 0; wave < 2; ++wave) {
    gain();
    for (int i = 0; i < 600 && coins->iconsArrived() < coins->iconsStarted(); ++i) frame();
  }

  // Measured: a wave from its first icons leaving to its last landing, with the wave's start
  // (the win, which spawns the icons) outside the count.
  const int startedBefore = coins->iconsStarted();
  const int arrivedBefore = coins->iconsArrived();
  gain();
  int64_t allocations = 0;
  int frames = 0;
  for (; frames < 600 && coins->iconsArrived() < coins->iconsStarted(); ++frames) {
    eng::testing::AllocationCounter count;
    frame();
    allocations += count.allocations();
  }
  EXPECT_GT(coins->iconsStarted() - startedBefore, 10) << "coins flew during the measured frames";
  EXPECT_EQ(coins->iconsArrived(), coins->iconsStarted()) << "and all of them landed";
  EXPECT_GT(coins->iconsArrived() - arrivedBefore, 10);
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizer build takes every routine frame from the heap so that it sees misuse, and the
  // coins fly in routines: only the plain build can count to zero.
  EXPECT_EQ(allocations, 0) << "over " << frames << " frames";
#endif
  eng::Debug::SetStderrEnabled(true);
}

}  // namespace
