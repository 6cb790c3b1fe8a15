// bench-deps: ui_hud engine_testing
// The saga map of the shipped main menu, headless: a refresh that rebuilds it for 100 levels
// (zones, pooled buttons with their stars, clouds, the scroll set-up), and a menu frame while
// the map scrolls (the canvases' layout and draw list included).
#include <benchmark/benchmark.h>

#include "app/achievements/game_achievement_condition.h"
#include "engine/testing/temp_dir.h"
#include "engine/ui/canvas_system.h"
#include "match/core_controller.h"
#include "match/stars_manager.h"
#include "profile/upgrades/upgradable_controller.h"
#include "profile/upgrades/upgradable_def.h"
#include "race/camera/cam_controller.h"
#include "race/characters/character.h"
#include "race/characters/player.h"
#include "race/characters/team_handler.h"
#include "race/yields/score_controller.h"
#include "rider/movement/player_movement.h"
#include "rider/skin/player_skin_def.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/level_builder/static_decor.h"
#include "track/sections/section.h"
#include "track/sections/spawn_pos.h"
#include "ui/hud/ui_test_scene.h"
#include "ui/menus/ui_main_menu.h"
#include "ui/saga_map/ui_map_slot.h"
#include "ui/saga_map/ui_saga_map.h"

namespace {

struct MapScene {
  MapScene() : g(dir.path(), content, 540, 960, false) {
    menu = g.Find<UIMainMenu>("MainMenu");
    map = menu->map.get();
    g.Find<UIMapSlot>("MainMenu")->ShowMap(true);
    // Level index 94 with 5 levels ahead: the map covers levels 0 to 99.
    g.saved->SavedData().inventory.SetCount(SavedDataTUType::LEVEL_IDX, 94);
    for (int i = 0; i < 94; ++i) g.saved->SavedData().levelsData.push_back({.score = 1, .starsCount = i % 4});
    g.app->selectedPlayerLevel = 94;
    map->lastLevel = 94;
    map->Refresh(false);
    g.Frames(2);
  }
  eng::testing::TempDir dir;
  ui_test::Content content;
  ui_test::Game g;
  UIMainMenu* menu = nullptr;
  UISagaMap* map = nullptr;
};

void BM_SagaMapRefresh(benchmark::State& state) {
  eng::Debug::SetStderrEnabled(false);
  MapScene s;
  for (auto _ : state) s.map->Refresh(false);
  state.counters["buttons"] = static_cast<double>(s.map->allButtons().size());
  eng::Debug::SetStderrEnabled(true);
}
BENCHMARK(BM_SagaMapRefresh)->Unit(benchmark::kMicrosecond);

void BM_SagaMapScrollFrame(benchmark::State& state) {
  eng::Debug::SetStderrEnabled(false);
  MapScene s;
  eng::CanvasSystem& canvases = eng::CanvasSystem::Of(*s.g.world);
  eng::DrawList drawList;
  int64_t target = 0;
  for (auto _ : state) {
    if (!s.map->targetPos()) {
      target = target == 0 ? 94 : 0;
      s.map->GotoToButton(target);
    }
    s.g.Frame();
    canvases.UpdateCanvases();
    canvases.BuildDrawList(drawList);
  }
  eng::Debug::SetStderrEnabled(true);
}
BENCHMARK(BM_SagaMapScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
