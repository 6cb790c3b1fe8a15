// bench-deps: ui_hud engine_testing
// The race screen's frame, headless: the shipped interface over a running race whose rider
// changes speed, distance and fuel every frame (counters re-text, gauges and the needle move)
// while a hundred coins fly into the counter; the canvases' layout and draw list included.
#include <cmath>

#include <benchmark/benchmark.h>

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

void BM_RaceHudFrame(benchmark::State& state) {
  eng::Debug::SetStderrEnabled(false);
  eng::testing::TempDir dir;
  ui_test::Content content;
  ui_test::Game g(dir.path(), content, 540, 960, false);
  eng::CanvasSystem& canvases = eng::CanvasSystem::Of(*g.world);
  eng::DrawList drawList;
  g.app->Go(0);
  g.Frames(40);
  UICoins* coins = g.hud->uiCoins.get();
  auto gain = [&] {
    g.core->currenciesController.WinCurrency(1000, &g.core->CurrentPlayer()->gameObject());
    g.Frames(2);
  };
  gain();
  int64_t frames = 0, steadyFrames = 0, steadyAllocs = 0, flying = 0;
  float t = 0.0f;
  for (auto _ : state) {
    if (coins->iconsArrived() == coins->iconsStarted()) {
      state.PauseTiming();
      gain();
      state.ResumeTiming();
    }
    t += 1.0f / 60.0f;
    eng::testing::AllocationCounter count;
    g.Movement()->set_currentSpeed(12.0f + 8.0f * std::sin(t * 3.0f));
    g.Movement()->set_currentFuel(2.5f + 2.0f * std::sin(t));
    g.RideForward(std::sin(t * 0.5f) > 0.0f ? 0.3f : -0.3f);
    g.Frame();
    canvases.UpdateCanvases();
    canvases.BuildDrawList(drawList);
    benchmark::DoNotOptimize(drawList.indices().data());
    ++frames;
    flying += coins->iconsStarted() - coins->iconsArrived();
    if (frames > 120) {  // buffers have grown to their working size
      ++steadyFrames;
      steadyAllocs += count.allocations();
    }
  }
  state.counters["allocsPerFrame"] =
      steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0.0;
  state.counters["coinsInFlight"] = frames ? static_cast<double>(flying) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_RaceHudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
