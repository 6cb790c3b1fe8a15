// The tutorial in the shipped game scene, from a fresh save: its script, its lessons played with
// scripted touches, a lost race, the rules of its steps, and what a bad script does.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/controller/app_controller.h"
#include "app/controller/app_inventory_controller.h"
#include "engine/core/core.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/resources.h"
#include "engine/serial/tree_io.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/temp_dir.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_scene.h"
#include "match/core_controller.h"
#include "profile/saved_data/saved_data_tu_type.h"
#include "profile/upgrades/upgradable_controller.h"
#include "race/characters/player.h"
#include "rider/movement/player_movement.h"
#include "toolkit/localization/locale_def.h"
#include "toolkit/localization/localization_manager.h"
#include "track/sections/tuto_level_obj.h"
#include "ui/menus/ui_main_menu.h"
#include "ui/menus/ui_upgrade_item.h"
#include "ui/root/ui_root_controller.h"
#include "ui/tuto/tuto_controller.h"
#include "ui/tuto_overlay/launch_tuto.h"
#include "ui/tuto_overlay/ui_tuto.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Ovix::MoxaToolkit::Localization::LocalizationManager;

struct Box {
  float x0, y0, x1, y1;
  bool Contains(eng::Vector2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  eng::Vector2 Centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

Box ScreenBox(const eng::RectTransform& rt) {
  const auto c = rt.GetWorldCorners();
  return {c[0].x, c[0].y, c[2].x, c[2].y};
}

struct TutoScene {
  eng::testing::TempDir dir;
  std::unique_ptr<eng::World> world;
  eng::InputSystem* input = nullptr;
  GameScene scene;
  TutoController* tuto = nullptr;

  explicit TutoScene(int w = 1080, int h = 1920) {
    RegisterGameTypes();
    world = std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dir.str(), .headless = true, .seed = 5});
    input = &world->GetOrAddSystem<eng::InputSystem>();
    eng::Screen::SetResolution(w, h);
    LoadGameContent(*world);
    std::string why;
    scene = LoadGameScene("scenes/game", why);
    tuto = TutoController::Instance();
  }
  bool ok() const { return scene.core && scene.app && scene.uiRoot && tuto; }
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) world->Tick(kFrame);
  }
  std::string Step() const { return tuto->CurrentStep() ? tuto->CurrentStep()->id : ""; }
  UITuto& overlay() const { return *scene.uiRoot->uiTuto; }
  bool HandShown() const { return overlay().tapHand->activeInHierarchy(); }
  bool MaskShown() const { return overlay().maskTuto->gameObject().activeInHierarchy(); }
  PlayerMovement& Rider() const { return *scene.core->CurrentPlayer()->playerMovement; }
  bool In(const GameStateType& s) const { return scene.core->GameStateMachine.CurrentState() == &s; }

  // The hole the mask leaves, on screen.
  Box Hole() const {
    const UIMaskTuto& m = *overlay().maskTuto;
    return {ScreenBox(*m.left).x1, ScreenBox(*m.bottom).y1, ScreenBox(*m.right).x0, ScreenBox(*m.top).y0};
  }
  // Where the hand's finger taps, on screen.
  eng::Vector2 HandTip() const {
    const eng::Vector3 p = overlay().tapHand->transform().position();
    return {p.x, p.y};
  }
  // A script read from text as the content loader reads a file, under `path`.
  TutoDef* Script(const std::string& path, const std::string& json) {
    auto def = eng::AssetRegistry::Create<TutoDef>();
    eng::JsonFieldList fields;
    eng::CollectJsonFields(*def, fields);
    TutoDef* raw = def.get();
    eng::ReadAssetFields(*raw, fields, eng::Json::parse(json), path,
                         [raw](eng::SerialReader& r) { raw->CheckBounds(r); });
    eng::Resources::Add(path, std::move(def));
    return raw;
  }
  void UseScript(TutoDef* def) {
    tuto->def = def;
    tuto->Setup(scene.app);
  }
  int64_t Coins() const { return scene.app->appInventoryController->GetCurrencies(); }
};

// ---- The shipped script -----------------------------------------------------------------------

TEST(ShippedTutorial, ItsScriptFitsTheShippedLevelsLocalesAndInterface) {
  TutoScene t;
  ASSERT_TRUE(t.ok());
  const TutoDef* def = t.tuto->CurrentDef();
  ASSERT_NE(def, nullptr);
  EXPECT_TRUE(t.tuto->IsEnabled()) << (t.tuto->refusals().empty() ? "" : t.tuto->refusals()[0]);
  ASSERT_GE(def->steps.size(), 6u);
  t.Tick(2);
  ASSERT_EQ(t.Step(), "play") << "a fresh save starts the tutorial behind the main menu";
  EXPECT_TRUE(t.tuto->Started());
  EXPECT_FALSE(t.tuto->Ended());
  // It belongs to the first level: another level picked at its first step puts it back to not
  // started (nothing to wipe at the next launch), and the first level brings it back.
  t.scene.app->SetLevel(3);
  t.Tick(1);
  EXPECT_EQ(t.tuto->CurrentStepIdx(), -1);
  EXPECT_FALSE(t.tuto->Started());
  EXPECT_FALSE(t.overlay().messageShown());
  t.scene.app->SetLevel(0);
  t.Tick(1);
  ASSERT_EQ(t.Step(), "play");

  // Every object it shows, hides or points at is on the level it runs on, built.
  std::vector<std::string> built;
  for (TutoLevelObj* o : t.scene.core->curDynamicCont()->gameObject().GetComponentsInChildren<TutoLevelObj>(true))
    built.push_back(o->objId);
  // Every message is a text of every language.
  std::vector<const Ovix::MoxaToolkit::Localization::LocaleDef*> locales;
  for (const char* l : {"locales/en", "locales/fr", "locales/de"})
    locales.push_back(eng::Resources::Load<Ovix::MoxaToolkit::Localization::LocaleDef>(l));
  auto check = [&](const std::string& where, const std::vector<TutoAction>& actions) {
    for (const TutoAction& a : actions) {
      if (a.action == TutoStepActionType::TA_SET_MSG && !a.actionData.empty())
        for (const auto* loc : locales) {
          ASSERT_NE(loc, nullptr);
          const auto& keys = loc->keys.keys;
          EXPECT_NE(std::find(keys.begin(), keys.end(), a.actionData), keys.end())
              << where << ": " << a.actionData << " missing in " << loc->assetPath();
        }
      const bool names = a.action == TutoStepActionType::TA_SHOW_LEVEL_OBJ ||
                         a.action == TutoStepActionType::TA_HIDE_LEVEL_OBJ ||
                         (a.action == TutoStepActionType::TA_SHOW_TARGET && !a.actionData.empty());
      if (names) {
        EXPECT_NE(std::find(built.begin(), built.end(), a.actionData), built.end())
            << where << ": " << a.actionData << " is not on the first level";
      }
    }
  };
  for (const TutoStep& s : def->steps) {
    check(s.id, s.startActions);
    check(s.id, s.leaveActions);
    for (const TutoStepExit& e : s.exits) check(s.id + " exit", e.actions);
  }
}

// A player who follows the hand: taps where it taps, holds, drags and lets go when told, from a
// fresh save to the end of the tutorial, on a phone held upright and on a wide window.
struct ScriptedTouches : ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ScriptedTouches, FollowTheStepsToTheEnd) {
  const auto [w, h] = GetParam();
  TutoScene t(w, h);
  ASSERT_TRUE(t.ok());
  t.Tick(2);
  ASSERT_EQ(t.Step(), "play");

  std::vector<std::string> seen;
  int inStep = 0;
  bool down = false;
  int dragUntil = -1;
  eng::Vector2 finger{w * 0.5f, h * 0.35f};
  // Taps what the hand shows, once its screen has settled, after checking that the mask's hole
  // frames the button and the finger is on it.
  auto tapTheHand = [&](eng::RectTransform* button, const char* what) {
    ASSERT_NE(button, nullptr) << what;
    ASSERT_TRUE(t.HandShown() && t.MaskShown()) << what;
    const Box b = ScreenBox(*button);
    EXPECT_TRUE(t.Hole().Contains(b.Centre())) << what << ": the hole frames the button";
    EXPECT_TRUE(b.Contains(t.HandTip())) << what << ": the hand is on the button";
    t.input->PlayScript(eng::InputScript().Tap(0, t.HandTip()));
  };
  auto rectOf = [](eng::Component* c) { return c ? c->GetComponent<eng::RectTransform>() : nullptr; };
  for (int frame = 0; frame < 60 * 240 && !t.tuto->Ended(); ++frame) {
    const std::string step = t.Step();
    if (seen.empty() || seen.back() != step) {
      if (!step.empty()) seen.push_back(step);
      inStep = 0;
    }
    ++inStep;
    const bool racing = t.In(t.scene.core->GS_STARTED);
    if (!racing && down) {
      t.input->PlayScript(eng::InputScript().Up(0));
      down = false;
    } else if (step == "play" && inStep == 30) {
      tapTheHand(rectOf(dynamic_cast<UIMainMenu*>(t.scene.uiRoot->mainMenu.get())->playButton.get()), "play");
    } else if (step == "jump" && inStep == 10) {
      EXPECT_TRUE(t.HandShown() && t.MaskShown());
      t.input->PlayScript(eng::InputScript().Tap(0, finger));  // lifted on the ground: a jump
    } else if (step == "steer" && inStep == 2) {
      EXPECT_TRUE(t.tuto->dirArrow->dirArrow->activeInHierarchy()) << "the arrow by the rider shows the way";
      eng::InputScript drag;
      if (!down) drag.Down(0, finger);
      for (int i = 1; i <= 10; ++i) drag.Move(i, {finger.x - w * 0.04f * i, finger.y});
      t.input->PlayScript(drag);
      down = true;
      dragUntil = frame + 12;
    } else if (racing && (step == "perfect" || step == "finish") && inStep == 20) {
      // The lessons are done: riding the rest of the level well is the bot's test.
      t.scene.core->DebugWin();
    } else if (step == "won" && inStep == 40) {
      auto* collect = t.scene.uiRoot->victory->transform().Find("Panel/Collect");
      tapTheHand(collect ? collect->gameObject().GetComponent<eng::RectTransform>() : nullptr, "collect");
    } else if (step == "upgrade" && inStep == 30) {
      // What a whole race down this level pays (the bot's win: about 700); the early win paid
      // for a few metres only.
      if (t.Coins() < 200) t.scene.app->appInventoryController->DebugRich(200 - t.Coins());
      t.Tick(2);
      auto items = t.scene.uiRoot->mainMenu->GetComponentsInChildren<UIUpgradeItem>();
      ASSERT_FALSE(items.empty());
      auto* buy = items.front()->transform().Find("Buy");
      tapTheHand(buy ? buy->gameObject().GetComponent<eng::RectTransform>() : nullptr, "first upgrade");
    } else if (racing && step != "jump" && frame > dragUntil) {
      // Riding as the lessons say: hold in the air (a dive), let go on the ground (a jump).
      const bool air = !t.Rider().isGrounded();
      if (air && !down) {
        t.input->PlayScript(eng::InputScript().Down(0, finger));
        down = true;
      } else if (!air && down) {
        t.input->PlayScript(eng::InputScript().Up(0));
        down = false;
      }
    }
    t.world->Tick(kFrame);
  }
  EXPECT_TRUE(t.tuto->Ended()) << "reached: " << (seen.empty() ? "" : seen.back());
  // A Perfect of its own on the way makes the finish a step too; the rest is fixed.
  std::erase(seen, std::string("finish"));
  const std::vector<std::string> expected{"play", "jump", "dive", "steer", "perfect", "won", "upgrade", "done"};
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(t.overlay().messageShown());
  EXPECT_FALSE(t.HandShown());
  EXPECT_FALSE(t.MaskShown());
  EXPECT_FALSE(t.tuto->NeedsDataReset());
  // Over: the hint to tap play takes the hand's place on the main menu after a while.
  LaunchTuto* hint = t.tuto->launchTuto.get();
  ASSERT_NE(hint, nullptr);
  t.Tick(60 * 6);
  EXPECT_TRUE(hint->visual->activeInHierarchy());
  t.scene.app->Go(0);
  t.Tick(2);
  EXPECT_FALSE(hint->visual->activeInHierarchy()) << "not over the race";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScriptedTouches, ::testing::Values(std::pair{540, 960}, std::pair{1280, 720}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// A race lost during a lesson says why (the end screen) and what to do (the tutorial), and the
// tutorial goes back to the start of its lessons with the next race: never a dead end.
TEST(ShippedTutorial, ALostRaceShowsWhyAndTheLessonsStartAgain) {
  TutoScene t;
  ASSERT_TRUE(t.ok());
  t.Tick(2);
  t.scene.app->Go(0);
  t.Tick(5);
  ASSERT_EQ(t.Step(), "jump");
  // Out of fuel and speed on the start line: lost, as an empty tank loses.
  for (int i = 0; i < 60 * 10 && !t.In(t.scene.core->GS_GAME_OVER); ++i) {
    t.Rider().set_currentFuel(0);
    t.Rider().set_currentSpeed(0);
    t.Tick(1);
  }
  ASSERT_TRUE(t.In(t.scene.core->GS_GAME_OVER));
  t.Tick(30);
  EXPECT_EQ(t.tuto->CurrentStepIdx(), -1);
  EXPECT_TRUE(t.tuto->Started());
  ASSERT_TRUE(t.overlay().messageShown());
  EXPECT_EQ(t.overlay().message(), LocalizationManager::Instance()->Localize("tuto_lost"));
  ASSERT_TRUE(t.scene.uiRoot->gameOver->gameObject().activeInHierarchy());
  auto* reason = t.scene.uiRoot->gameOver->transform().Find("Panel/Reason");
  ASSERT_NE(reason, nullptr);
  EXPECT_FALSE(reason->gameObject().GetComponent<eng::Text>()->text.empty()) << "the end screen says why";
  auto* collect = t.scene.uiRoot->gameOver->transform().Find("Panel/Collect");
  ASSERT_NE(collect, nullptr);
  EXPECT_TRUE(ScreenBox(*collect->gameObject().GetComponent<eng::RectTransform>()).Contains(t.HandTip()));
  t.input->PlayScript(eng::InputScript().Tap(0, t.HandTip()));
  for (int i = 0; i < 60 * 5 && !t.scene.uiRoot->mainMenu->gameObject().activeInHierarchy(); ++i) t.Tick(1);
  t.Tick(2);
  EXPECT_EQ(t.Step(), "play") << "back to the first step for the next race";
  EXPECT_TRUE(t.MaskShown());
  t.scene.app->Go(0);
  t.Tick(3);
  EXPECT_EQ(t.Step(), "jump");
}

// With the mask and the hand up and a lesson running, a race frame and a menu frame take
// nothing from the heap.
TEST(ShippedTutorial, SteadyFramesWithTheMaskAndHandAllocateNothing) {
  TutoScene t;
  ASSERT_TRUE(t.ok());
  t.Tick(30);
  ASSERT_EQ(t.Step(), "play");
  ASSERT_TRUE(t.MaskShown() && t.HandShown());
  {
    eng::testing::AllocationCounter count;
    t.Tick(60);
    EXPECT_EQ(count.allocations(), 0) << "main menu, step play";
  }
  t.scene.app->Go(0);
  t.Tick(20);
  ASSERT_EQ(t.Step(), "jump");
  ASSERT_TRUE(t.MaskShown() && t.HandShown());
  eng::testing::AllocationCounter count;
  t.Tick(30);
  EXPECT_EQ(count.allocations(), 0) << "race, step jump";
}

// ---- The rules of the steps, on scripts of our own over the shipped scene -----------------------

struct TutoRules : ::testing::Test {
  TutoScene t;
};

TEST_F(TutoRules, AnEmptyScriptEndsAtItsFirstCheckStart) {
  ASSERT_TRUE(t.ok());
  t.UseScript(t.Script("tutorial/empty", R"({"steps": []})"));
  t.Tick(2);
  EXPECT_TRUE(t.tuto->Started());
  EXPECT_TRUE(t.tuto->Ended());
  EXPECT_EQ(t.tuto->CurrentStepIdx(), -1);
  EXPECT_FALSE(t.overlay().messageShown());
  EXPECT_FALSE(t.HandShown());
  EXPECT_FALSE(t.MaskShown());
}

TEST_F(TutoRules, ATimedStepEndsOnGameTimeAndItsLeaveActionsRunBeforeTheNextStart) {
  ASSERT_TRUE(t.ok());
  t.UseScript(t.Script("tutorial/timed", R"({"steps": [
    {"id": "wait", "validateCondition": "TVC_DURATION", "validateConditionData": "2.5",
     "startActions": [{"action": "TA_SET_TAP_HAND_VISIBLE", "actionBool": true}],
     "leaveActions": [{"action": "TA_SET_MSG", "actionData": "tuto_done"}]},
    {"id": "next", "validateCondition": "TVC_NONE",
     "startActions": [{"action": "TA_SET_MSG", "actionData": ""}]}]})"));
  t.Tick(1);
  ASSERT_EQ(t.Step(), "wait");
  EXPECT_NEAR(t.tuto->currentStepDelay(), 2.5f, kFrame);
  t.Tick(143);  // 2.4 s
  EXPECT_EQ(t.Step(), "wait");
  // Game time: a paused game (time scale 0) does not count.
  eng::Time::set_timeScale(0);
  t.Tick(60);
  EXPECT_EQ(t.Step(), "wait");
  eng::Time::set_timeScale(1);
  t.Tick(12);  // 2.6 s
  EXPECT_EQ(t.Step(), "next");
  EXPECT_FALSE(t.overlay().messageShown()) << "the next start hid what the leave showed";
  EXPECT_TRUE(t.HandShown());
}

TEST_F(TutoRules, AReachCoinsStepMovesOnAtTheFirstChangeThatReachesItsThreshold) {
  ASSERT_TRUE(t.ok());
  t.UseScript(t.Script("tutorial/coins", R"({"steps": [
    {"id": "save", "validateCondition": "TVC_REACH_COINS", "validateConditionData": "100"},
    {"id": "rich", "validateCondition": "TVC_NONE"}]})"));
  t.Tick(1);
  AppInventoryController& inv = *t.scene.app->appInventoryController;
  inv.DebugRich(60);
  inv.DebugRich(39);
  EXPECT_EQ(t.Step(), "save") << t.Coins() << " coins";
  inv.DebugRich(1);
  EXPECT_EQ(t.Step(), "rich") << t.Coins() << " coins";
}

TEST_F(TutoRules, TheFirstStepsStartActionsRunAgainAtEveryWarmupUntilItIsLeft) {
  ASSERT_TRUE(t.ok());
  t.UseScript(t.Script("tutorial/gift", R"({"steps": [
    {"id": "gift", "validateCondition": "TVC_GAME_START",
     "startActions": [{"action": "TA_GIVE_COINS", "actionData": "5"}]},
    {"id": "race", "validateCondition": "TVC_NONE"}]})"));
  t.Tick(1);
  EXPECT_EQ(t.Coins(), 5);
  t.scene.app->Quit();
  t.scene.app->Quit();
  t.Tick(1);
  EXPECT_EQ(t.Coins(), 15) << "three warm-ups at the first step";
  t.scene.app->Go(0);
  t.Tick(2);
  ASSERT_EQ(t.Step(), "race");
  t.scene.app->Quit();
  t.Tick(1);
  EXPECT_EQ(t.Coins(), 15) << "past the first step, a warm-up changes nothing";
}

TEST_F(TutoRules, AnObjectThatRefusesTheTutorialKeepsItsVisibility) {
  ASSERT_TRUE(t.ok());
  t.UseScript(t.Script("tutorial/show", R"({"steps": [
    {"id": "menu", "validateCondition": "TVC_GAME_START"},
    {"id": "show", "validateCondition": "TVC_NONE", "startActions": [
      {"action": "TA_SHOW_LEVEL_OBJ", "actionData": "tuto_dive_flags"},
      {"action": "TA_SHOW_LEVEL_OBJ", "actionData": "tuto_turn_gate"}]},
    {"id": "hide", "validateCondition": "TVC_NONE"}]})"));
  t.Tick(1);
  TutoLevelObj *locked = nullptr, *free = nullptr;
  for (TutoLevelObj* o : t.scene.core->curDynamicCont()->gameObject().GetComponentsInChildren<TutoLevelObj>(true)) {
    if (o->objId == "tuto_dive_flags") locked = o;
    if (o->objId == "tuto_turn_gate") free = o;
  }
  ASSERT_TRUE(locked && free);
  EXPECT_FALSE(locked->gameObject().activeSelf()) << "hidden by default";
  locked->allowTutoChangeVisibility = false;
  t.scene.app->Quit();  // a warm-up at the first step applies the defaults again
  t.Tick(1);
  EXPECT_FALSE(locked->gameObject().activeSelf());
  t.scene.app->Go(0);
  t.Tick(2);
  ASSERT_EQ(t.Step(), "show");
  EXPECT_FALSE(locked->gameObject().activeSelf()) << "never shown by the tutorial";
  EXPECT_TRUE(free->gameObject().activeSelf());
  // Nor brought back to its default.
  locked->gameObject().SetActive(true);
  t.tuto->LevelWarmup(t.scene.core->curDynamicCont());
  EXPECT_TRUE(locked->gameObject().activeSelf());
  EXPECT_FALSE(free->gameObject().activeSelf());
}

// Each event condition moves on when its event comes, and only then.
TEST_F(TutoRules, EachEventConditionMovesOnAtItsEvent) {
  ASSERT_TRUE(t.ok());
  struct Case {
    const char* condition;
    std::function<void(TutoScene&)> event;
  };
  const Case cases[] = {
      {"TVC_LEVEL_COMPLETE", [](TutoScene& s) { s.scene.core->DebugWin(); }},
      {"TVC_GAME_OVER", [](TutoScene& s) { s.scene.core->DebugLose(); }},
      {"TVC_LEVEL_UP", [](TutoScene& s) { s.scene.app->DebugNextLevel(); }},
      {"TVC_MAINMENU_SHOWN", [](TutoScene& s) { s.scene.app->Quit(); }},
      {"TVC_INCREMENTAL_UPGRADED",
       [](TutoScene& s) {
         s.scene.app->appInventoryController->DebugRich(1000);
         s.scene.upgrades->TryUpgrade(SavedDataTUType(SavedDataTUCategory::UPGRADE, "maxSpeed"), nullptr);
       }},
  };
  t.Tick(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    // A race under way waits at the second step; the first one leaves at the race start.
    t.UseScript(t.Script(std::string("tutorial/event_") + c.condition,
                         std::string(R"({"levelIdx": -1, "steps": [{"id": "go", "validateCondition": "TVC_GAME_START"},
                           {"id": "wait", "validateCondition": ")") +
                             c.condition + R"("}, {"id": "after", "validateCondition": "TVC_NONE"}]})"));
    t.scene.app->Quit();
    t.scene.app->Go(0);
    t.Tick(3);
    ASSERT_EQ(t.Step(), "wait");
    t.Tick(30);
    EXPECT_EQ(t.Step(), "wait") << "no other event moves it";
    c.event(t);
    t.Tick(2);
    EXPECT_EQ(t.Step(), "after");
  }
}

// A script that could never end, or that names what is not there, is refused as it loads, with
// the file and the step; the game then runs without a tutorial.
TEST_F(TutoRules, ABadScriptIsRefusedNamingItsFileAndStepAndTheGameRunsWithout) {
  ASSERT_TRUE(t.ok());
  struct Case {
    const char* what;
    const char* step;  // the second step, "b"
    const char* says;
  };
  const Case cases[] = {
      {"unknown action", R"({"id": "b", "validateCondition": "TVC_NONE", "startActions": [{"action": "TA_DANCE"}]})",
       "action is missing or unknown"},
      {"unknown condition", R"({"id": "b", "validateCondition": "TVC_SOMEDAY"})", "validateCondition"},
      {"coin threshold", R"({"id": "b", "validateCondition": "TVC_REACH_COINS", "validateConditionData": "lots"})",
       "whole number of coins"},
      {"duration", R"({"id": "b", "validateCondition": "TVC_DURATION", "validateConditionData": "2,5"})", "seconds"},
      {"zero duration", R"({"id": "b", "validateCondition": "TVC_DURATION", "validateConditionData": "0"})", "seconds"},
      {"exit to nowhere",
       R"({"id": "b", "validateCondition": "TVC_NONE", "exits": [{"validateCondition": "TVC_GAME_OVER", "goToStep": "x"}]})",
       "goToStep names no step"},
      {"unmarked object",
       R"({"id": "b", "validateCondition": "TVC_NONE", "startActions": [{"action": "TA_SHOW_LEVEL_OBJ", "actionData": "no_such_thing"}]})",
       "which no level carries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = std::string("tutorial/bad_") + std::to_string(&c - cases);
    eng::LogCapture log;
    TutoDef* def = t.Script(
        path, std::string(R"({"steps": [{"id": "a", "validateCondition": "TVC_GAME_START"}, )") + c.step + "]}");
    t.UseScript(def);
    EXPECT_FALSE(t.tuto->IsEnabled());
    ASSERT_FALSE(t.tuto->refusals().empty());
    const std::string& why = t.tuto->refusals()[0];
    EXPECT_NE(why.find(path), std::string::npos) << why;
    EXPECT_NE(why.find("step 1 'b'"), std::string::npos) << why;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
    EXPECT_TRUE(log.Contains("Tutorial refused")) << "logged as an error";
  }
  t.Tick(2);
  EXPECT_EQ(t.tuto->CurrentStepIdx(), -1);
  EXPECT_FALSE(t.tuto->Started()) << "no tutorial at all, rather than a stuck one";
  EXPECT_FALSE(t.tuto->NeedsDataReset());
  EXPECT_FALSE(t.overlay().messageShown());
  t.scene.app->Go(0);
  t.Tick(10);
  EXPECT_TRUE(t.In(t.scene.core->GS_STARTED)) << "the game still races";
}

}  // namespace
