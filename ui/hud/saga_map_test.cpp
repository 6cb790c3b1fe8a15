// The saga map in the shipped main menu: assembly, the scroll after a win, stars, greying,
// taps, the wheel and dragging.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/achievements/game_achievement_condition.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/render/shader_globals.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/temp_dir.h"
#include "engine/ui/canvas.h"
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

using ui_test::Game;

// Midpoint of two opposite corners, read after Sync so that the rect is up to date. The object
// must carry a RectTransform, as the result of GetComponent is used unchecked.
eng::Vector2 Centre(const eng::GameObject& go) {
  auto* rt = go.GetComponent<eng::RectTransform>();
  rt->Sync();
  auto c = rt->GetWorldCorners();
  return eng::Vector2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
}

// The mouse over a point, then wheel notches.
class WheelInput : public eng::IInputSource {
 public:
  WheelInput(eng::Vector2 at, float notches) : at_(at), notches_(notches) {}
  // Frame 0 moves the pointer to the point and frame 1 turns the wheel there, so the pointer is
  // already over the map when the notches arrive. Later frames add nothing.
  void Events(int64_t frame, std::vector<eng::InputEvent>& out) override {
    eng::InputEvent e;
    e.position = at_;
    e.type = frame == 0 ? eng::InputEvent::Type::MouseMove : eng::InputEvent::Type::MouseWheel;
    if (frame == 1) e.wheel = eng::Vector2(0.0f, notches_);
    if (frame <= 1) out.push_back(e);
  }
  // Two frames carry events, so the source is finished from frame 2 on.
  bool Done(int64_t frame) const override { return frame > 1; }

 private:
  eng::Vector2 at_;
  float notches_;
};

// Runs the game with the saga map showing in the main menu. The tests set progress directly in the
// saved data, refresh the map and read its buttons, zones and scroll position.
struct SagaMapTest : ::testing::Test {
  void SetUp() override {
    eng::Debug::SetStderrEnabled(false);
    g = std::make_unique<Game>(dir.path(), content, 540, 960, false);
    menu = g->Find<UIMainMenu>("MainMenu");
    // Stays null without a menu, so the assertion below reports the failure instead of a crash
    // here.
    map = menu ? menu->map.get() : nullptr;
    slot = g->Find<UIMapSlot>("MainMenu");
    ASSERT_TRUE(map && slot && map->sagaMapDef);
    def = map->sagaMapDef.get();
    slot->ShowMap(true);
    g->Frames(2);
  }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // Writes the reached level straight into the saved inventory, so no race has to be won. The map
  // follows at its next Refresh.
  void SetPlayerLevel(int64_t c) { g->saved->SavedData().inventory.SetCount(SavedDataTUType::LEVEL_IDX, c); }
  // A refresh at level c, without a transition.
  void ShowAt(int64_t c) {
    SetPlayerLevel(c);
    g->app->selectedPlayerLevel = c;
    // With lastLevel equal to the reached level the map sees no progress, so it has no win to
    // play.
    map->lastLevel = c;
    map->Refresh(false);
    g->Frames(1);
  }
  UISagaMapButton* Button(int64_t level) const {
    // The list holds null for a level whose zone has no slot for it, hence the check.
    for (UISagaMapButton* b : map->allButtons())
      if (b && b->LevelIndex() == level) return b;
    return nullptr;
  }
  // Where a button shows on screen relative to the spot GotoToButton brings it to.
  float OffsetFromFocus(const UISagaMapButton& b) const {
    // The focus is the view's own height on screen plus gotoDeltaY taken through both scales. With
    // the view at 480, a lossy scale of 0.5, a container scale of 2 and a delta of 100, the focus
    // is 480 + 100 = 580. A button at 590 then returns 10: positive means above the focus.
    const eng::RectTransform* view = map->container->parentRect();
    const float s = map->container->transform().localScale().y;
    const float focus = view->transform().position().y + view->transform().lossyScale().y * s * map->gotoDeltaY;
    return b.transform().position().y - focus;
  }
  void Play(const eng::InputScript& s) {
    g->world->GetOrAddSystem<eng::InputSystem>().PlayScript(s);
    // Runs a few frames past the script's last event, so its effects are in place when the test
    // looks: a script ending at frame 10 gets 13 frames.
    g->Frames(s.lastFrame() + 3);
  }

  // The directory and the content are declared before the game so that they outlive it: members
  // are destroyed in reverse order.
  eng::testing::TempDir dir;
  ui_test::Content content;
  std::unique_ptr<Game> g;
  UIMainMenu* menu = nullptr;
  UISagaMap* map = nullptr;
  UIMapSlot* slot = nullptr;
  SagaMapDef* def = nullptr;
};

// With ten levels to a zone, the map holds (level + 5) / 10 + 2 zones, the division rounded down:
// the 5 is levelsAfter and the last zone is the extra one. Level 35 gives 4 + 2 = 6. After the
// first, the zone at position i uses mapZones[i % 3], so position 3 comes back to z0.
TEST_F(SagaMapTest, ZonesCycleAfterTheFirstAndCoverTheLevelsAhead) {
  ASSERT_EQ(def->mapZones.size(), 3u);
  const SagaMapZoneDef* f = &def->firstZone;
  const SagaMapZoneDef* z0 = &def->mapZones[0];
  const SagaMapZoneDef* z1 = &def->mapZones[1];
  const SagaMapZoneDef* z2 = &def->mapZones[2];
  ASSERT_EQ(map->levelsAfter, 5);
  struct Case {
    int64_t level;
    std::vector<const SagaMapZoneDef*> zones;  // the last one is the extra zone on top
  } cases[] = {
      {0, {f, z1}},                   // a single level reached
      {4, {f, z1}},                   // 4 + 5 ahead still fits the first zone exactly
      {5, {f, z1, z2}},               // one more needs the next zone
      {12, {f, z1, z2}},              //
      {35, {f, z1, z2, z0, z1, z2}},  // cycling
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ShowAt(c.level);
    std::vector<const SagaMapZoneDef*> got;
    for (const UISagaMapZone* z : map->zones()) got.push_back(z->Def());
    EXPECT_EQ(got, c.zones);
    // Each zone here brings ten buttons, the extra zone included, and a button's place in the list
    // is its level index.
    const size_t levels = 10 * c.zones.size();
    ASSERT_EQ(map->allButtons().size(), levels);
    for (size_t i = 0; i < levels; ++i) {
      ASSERT_NE(map->allButtons()[i], nullptr);
      EXPECT_EQ(map->allButtons()[i]->LevelIndex(), static_cast<int64_t>(i));
    }
    // A zone is 1800 high: level 12 has three zones, of which two count, so 3600 plus the top
    // margin.
    EXPECT_FLOAT_EQ(map->contentHeight(), 1800.0f * static_cast<float>(c.zones.size() - 1) + map->marginTop)
        << "the extra zone does not count";
    ASSERT_NE(map->currentButton(), nullptr);
    EXPECT_EQ(map->currentButton()->LevelIndex(), c.level);
    EXPECT_NEAR(OffsetFromFocus(*map->currentButton()), 0.0f, 0.5f) << "shown at once";
    // No target is left, so the map jumped to the button instead of scrolling.
    EXPECT_FALSE(map->targetPos());
  }
  // Many levels: the buttons come back from the pool, the zones too.
  ShowAt(99);
  // (99 + 5) / 10 + 2 = 12 zones, with ten buttons each.
  EXPECT_EQ(map->zones().size(), 12u);
  EXPECT_EQ(map->allButtons().size(), 120u);
  ShowAt(3);
  // Level 3 needs two zones and their twenty buttons; the last 2 are the clouds. Buttons of the
  // 120 that stayed under the container would raise the count.
  EXPECT_EQ(map->container->transform().childCount(), 2u + 20u + 2u) << "zones, buttons, clouds: the rest is pooled";
}

TEST_F(SagaMapTest, AfterAWinTheMapStartsOnTheLevelJustWonAndScrollsToTheNewOne) {
  ShowAt(4);
  // lastLevel is still 4 from ShowAt, and this difference is what makes the next Refresh play a
  // win.
  SetPlayerLevel(5);  // level index 4 won
  g->app->selectedPlayerLevel = 5;
  map->Refresh(true);
  UISagaMapButton* won = Button(4);
  UISagaMapButton* next = Button(5);
  ASSERT_TRUE(won && next);
  EXPECT_NEAR(OffsetFromFocus(*won), 0.0f, 0.5f) << "the jump to the level just won";
  ASSERT_TRUE(map->targetPos());
  EXPECT_FALSE(won->anim->GetBool("Finished")) << "not yet marked finished while its transition plays";
  EXPECT_TRUE(next->anim->GetBool("Current"));
  // The animator needs a frame to move from its parameters to the matching state.
  g->Frames(1);
  EXPECT_TRUE(won->anim->GetCurrentAnimatorStateInfo().IsName("Transition"));
  // The cap keeps a scroll that never ends from hanging the test; the check below then fails.
  for (int i = 0; i < 240 && map->targetPos(); ++i) g->Frame();
  EXPECT_FALSE(map->targetPos()) << "the scroll ends";
  EXPECT_NEAR(OffsetFromFocus(*next), 0.0f, 0.5f) << "on the current button";
  EXPECT_TRUE(won->anim->GetCurrentAnimatorStateInfo().IsName("Finished"));

  // The same level again: no transition, no scroll.
  map->Refresh(true);
  // The refresh before has already taken in level 5, so asking for a transition finds nothing new
  // to play.
  EXPECT_FALSE(map->targetPos());
  EXPECT_FALSE(Button(4)->anim->GetBool("Transition"));
  EXPECT_TRUE(Button(4)->anim->GetBool("Finished"));
}

TEST_F(SagaMapTest, EachButtonShowsTheStarsSavedForItsLevelAndTheArtAboveTheCurrentOneIsGrey) {
  auto& levels = g->saved->SavedData().levelsData;
  levels.clear();
  // Saves four levels only: buttons 4 and 5 have no entry and must show no stars.
  for (int s : {3, 1, 0, 2}) levels.push_back({.score = 10, .starsCount = s});
  ShowAt(4);
  const int expected[] = {3, 1, 0, 2, 0, 0};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const UIStarsScores* stars = Button(i)->stars.get();
    ASSERT_NE(stars, nullptr);
    int on = 0;
    // On() adds one for each lit star, so the sum is the star count shown.
    for (const auto& st : stars->stars) on += st->On();
    EXPECT_EQ(on, expected[i]);
  }

  // Greying starts at the current button's height, in reference units.
  g->Frames(1);
  const auto& globals = g->world->Service<eng::ShaderGlobals>();
  ASSERT_TRUE(globals.HasFloat(UISagaMap::kGreyStartY));
  eng::Canvas* canvas = g->ui->GetComponent<eng::Canvas>();
  // The global is in reference units and the button's position in screen units; the canvas scale
  // factor converts one to the other.
  EXPECT_NEAR(globals.GetFloat(UISagaMap::kGreyStartY) * canvas->scaleFactor(), Button(4)->transform().position().y,
              0.01f);
  // The first zone holds the current level: greyed from there up; the next one wholly.
  auto greyFill = [&](size_t zone) {
    return map->zones()[zone]->transform().Find("Grey")->gameObject().GetComponent<eng::Image>()->fillAmount;
  };
  // Level 4 of 0 to 9 sits about halfway up the first zone, so roughly half of it is grey. The
  // bounds are loose because the exact share depends on where the slot lies.
  EXPECT_GT(greyFill(0), 0.4f);
  EXPECT_LT(greyFill(0), 0.6f);
  EXPECT_FLOAT_EQ(greyFill(1), 1.0f);
}

TEST_F(SagaMapTest, OnlyTheLevelJustPlayedAnimatesItsStars) {
  auto& levels = g->saved->SavedData().levelsData;
  // Each saved level has all three stars, so a button that animates counts 3 and one that does not
  // counts 0.
  levels.assign(4, {.score = 10, .starsCount = 3});
  // Counts the stars of one button whose change is still waiting to be played.
  auto changing = [&](int64_t level) {
    int n = 0;
    for (const auto& st : Button(level)->stars->stars) n += st->changePending();
    return n;
  };
  ShowAt(4);
  ShowAt(2);  // the pooled buttons now carry other levels' stars
  SetPlayerLevel(4);
  g->app->selectedPlayerLevel = 1;  // an old level replayed
  // ShowAt(2) left lastLevel at 2. Setting it to the reached level keeps the refresh from also
  // seeing a win.
  map->lastLevel = 4;
  map->Refresh(true);
  EXPECT_EQ(changing(1), 3);
  EXPECT_EQ(changing(3), 0) << "not the level below the current one";
  g->app->selectedPlayerLevel = 4;  // the current level played and lost
  // When the selected level equals the reached one, the stars animate on the button below it: 4 -
  // 1 = 3.
  map->Refresh(true);
  EXPECT_EQ(changing(3), 3) << "the level just finished";
  EXPECT_EQ(changing(1), 0);
  map->Refresh(false);
  EXPECT_EQ(changing(3), 0) << "a first show animates nothing";
}

// Level 1 is the reached one, so button 3 is locked and button 0 is finished. The state machine
// tells whether a tap started a race.
TEST_F(SagaMapTest, TappingAFinishedLevelReplaysItAndALockedOneDoesNothing) {
  ShowAt(1);
  g->app->SetLevel(1);
  // The locked level goes first, while the game is still in warm-up; after a started race this
  // check would mean nothing.
  Play(eng::InputScript().Tap(0, Centre(Button(3)->gameObject())));
  EXPECT_TRUE(g->core->GameStateMachine.CurrentState() == &g->core->GS_WARMUP) << "a locked level";
  Play(eng::InputScript().Tap(0, Centre(Button(0)->gameObject())));
  EXPECT_TRUE(g->core->GameStateMachine.CurrentState() == &g->core->GS_STARTED);
  EXPECT_EQ(g->core->CurrentLevelIdx(), 0);
  // The app's selection follows the replayed level, although the reached level is still 1.
  EXPECT_EQ(g->app->selectedPlayerLevel, 0);
}

TEST_F(SagaMapTest, TheWheelAndADragScrollTheMapWithoutStartingALevel) {
  ShowAt(12);
  eng::Transform& cont = map->container->transform();
  const float s = cont.localScale().y;
  const eng::Vector2 mid = Centre(map->gameObject());
  float y = cont.localPosition().y;
  g->world->GetOrAddSystem<eng::InputSystem>().PlayInput(std::make_unique<WheelInput>(mid, 2.0f));
  g->Frames(4);
  // Positive notches lower the container, which brings higher levels into view. Each notch moves
  // it by wheelStep times the container's scale.
  EXPECT_NEAR(cont.localPosition().y, y - 2.0f * map->wheelStep * s, 0.01f) << "up the road";

  // A drag downwards pulls the map down too (from a button: it is not pressed).
  y = cont.localPosition().y;
  const float px = 150.0f;
  // Starts on the current level's button, which would start a race if the drag ended as a click.
  Play(eng::InputScript().Drag(0, Centre(Button(12)->gameObject()),
                               Centre(Button(12)->gameObject()) - eng::Vector2(0, px), 10));
  const float pxPerUnit = map->container->parentRect()->transform().lossyScale().y;
  // Screen pixels divided by the view's scale give container units: at 0.5 pixels per unit, 150
  // pixels are 300 units and the map must move by more than 240. The remaining fifth allows for
  // travel that does not scroll.
  EXPECT_LT(cont.localPosition().y, y - 0.8f * px / pxPerUnit);
  // Still in warm-up: the button under the drag's start was not pressed.
  EXPECT_TRUE(g->core->GameStateMachine.CurrentState() == &g->core->GS_WARMUP);

  // However far it goes, the map stays in view: the clouds' room past its ends at most.
  g->world->GetOrAddSystem<eng::InputSystem>().PlayInput(std::make_unique<WheelInput>(mid, -400.0f));
  g->Frames(4);
  const eng::Rect view = map->container->parentRect()->rect();
  // 400 notches the other way ask for far more than the map has. It stops with the container at
  // the view's lower edge plus the scaled overscroll.
  EXPECT_FLOAT_EQ(cont.localPosition().y, view.yMin() + s * map->overscroll);
}

TEST_F(SagaMapTest, AZoneWithTooFewSlotsLogsEachMissingOneAndLeavesThoseLevelsOut) {
  SagaMapDef shortZones;
  // Claims 12 levels for a prefab that has positions for ten, so indices 10 and 11 have nowhere to
  // go.
  shortZones.firstZone = {.levelCount = 12, .prefab = def->firstZone.prefab};
  shortZones.mapZones = def->mapZones;
  map->sagaMapDef = &shortZones;
  eng::LogCapture log;
  // Level 2 + 5 ahead fits the first zone, so only that zone and the extra one are built.
  ShowAt(2);
  EXPECT_EQ(log.CountContaining("Missing button position for index 10 in map zone"), 1);
  EXPECT_EQ(log.CountContaining("Missing button position for index 11 in map zone"), 1);
  // 12 + 10 entries: the two missing buttons stay in the list as null, so an index still equals
  // its level.
  ASSERT_EQ(map->allButtons().size(), 22u);
  EXPECT_EQ(map->allButtons()[10], nullptr);
  EXPECT_EQ(map->allButtons()[12]->LevelIndex(), 12) << "the next zone starts after the counted levels";
  const float y = map->container->transform().localPosition().y;
  // Level 10 has no button to go to, so the call must neither start a scroll nor move the map.
  map->GotoToButton(10);
  EXPECT_FALSE(map->targetPos());
  EXPECT_EQ(map->container->transform().localPosition().y, y);
  // shortZones ends with this test while the map lives on in the fixture, so the map gets its own
  // definition back first.
  map->sagaMapDef = def;
}

// Drives the map through the same long scroll twice, first to let pools and buffers reach their
// working size and then with allocations counted. Canvas updates and draw lists are part of the
// frame, so their buffers are covered as well.
TEST_F(SagaMapTest, AMenuFrameWithTheMapScrollingAllocatesNothing) {
  eng::CanvasSystem& canvases = eng::CanvasSystem::Of(*g->world);
  eng::DrawList drawList;
  auto frame = [&] {
    g->Frame();
    canvases.UpdateCanvases();
    canvases.BuildDrawList(drawList);
  };
  ShowAt(30);
  // Warm-up: one scroll each way.
  map->GotoToButton(0);
  for (int i = 0; i < 300 && map->targetPos(); ++i) frame();
  map->GotoToButton(30);
  // Ends back on level 30, so the measured scroll repeats the way already travelled.
  for (int i = 0; i < 300 && map->targetPos(); ++i) frame();
  map->GotoToButton(0);
  int frames = 0;
  int64_t allocations = 0;
  for (; frames < 300 && map->targetPos(); ++frames) {
    // Lives for one pass of the loop, so it counts that frame alone.
    eng::testing::AllocationCounter count;
    frame();
    allocations += count.allocations();
  }
  // Without this a map that never moved would pass with zero allocations over zero frames.
  EXPECT_GT(frames, 20) << "the map scrolled over the measured frames";
  EXPECT_EQ(allocations, 0) << "over " << frames << " frames";
}

}  // namespace
