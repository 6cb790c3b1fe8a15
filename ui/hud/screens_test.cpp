// The shipped screens driven as a player would, in a real window on SDL's offscreen driver:
// taps on the real buttons, Escape as the back key, a race lost and a race won, screenshots at
// a phone's and a desktop's size.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/render/texture2d.h"
#include "engine/testing/temp_dir.h"
#include "match/core_controller.h"
#include "match/stars_manager.h"
#include "profile/saved_data/saved_data_controller.h"
#include "race/camera/cam_controller.h"
#include "race/characters/player.h"
#include "race/yields/score_controller.h"
#include "rider/movement/player_movement.h"
#include "rider/skin/player_skin_def.h"
#include "toolkit/localization/language_io.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/level_builder/static_decor.h"
#include "track/sections/section.h"
#include "track/sections/spawn_pos.h"
#include "ui/hud/ui_coins.h"
#include "ui/hud/ui_core_game.h"
#include "ui/hud/ui_game_over.h"
#include "ui/hud/ui_test_scene.h"
#include "ui/hud/ui_victory.h"
#include "ui/menus/ui_confirm_popup.h"
#include "ui/menus/ui_main_menu.h"

namespace {

using ui_test::Game;

// The parameter is the window's width and height, so the whole playthrough runs once per size. The
// helpers find elements by their path under the interface root and send taps and keys through the
// input system instead of calling handlers.
class ScreensInAWindow : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  // Engine output to stderr is off only while a test runs; the test reads errors from a LogCapture
  // instead.
  void SetUp() override { eng::Debug::SetStderrEnabled(false); }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // The centre of an element on screen, in pixels.
  static eng::Vector2 Centre(const eng::GameObject& go) {
    auto* rt = go.GetComponent<eng::RectTransform>();
    rt->Sync();
    auto c = rt->GetWorldCorners();
    // Corners 0 and 2 are diagonally opposite, so their average is the centre: (100, 200) and
    // (300, 260) give (200, 230).
    return eng::Vector2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
  }
  // Every corner of the element lies inside the window.
  static ::testing::AssertionResult Inside(Game& g, const std::string& path, int w, int h) {
    eng::Transform* t = g.ui->transform().Find(path);
    if (!t) return ::testing::AssertionFailure() << path << " not found";
    auto* rt = t->gameObject().GetComponent<eng::RectTransform>();
    rt->Sync();
    // Half a pixel of slack allows for rounding: in a window 540 wide, x may run from -0.5 to
    // 540.5.
    for (const eng::Vector3& c : rt->GetWorldCorners())
      if (c.x < -0.5f || c.y < -0.5f || c.x > static_cast<float>(w) + 0.5f || c.y > static_cast<float>(h) + 0.5f)
        return ::testing::AssertionFailure()
               << path << " corner (" << c.x << ", " << c.y << ") outside " << w << "x" << h;
    return ::testing::AssertionSuccess();
  }
  void Tap(Game& g, const std::string& path) {
    eng::Transform* t = g.ui->transform().Find(path);
    // A failed ASSERT returns from this helper only, so a missing element is recorded as a failure
    // and the test body carries on.
    ASSERT_NE(t, nullptr) << path;
    eng::InputScript s;
    s.Tap(0, Centre(t->gameObject()));
    g.world->GetOrAddSystem<eng::InputSystem>().PlayScript(s);
    // These frames let the scripted tap be played and handled before the caller checks its effect.
    g.Frames(3);
  }
  void Key(Game& g, eng::KeyCode k) {
    eng::InputScript s;
    s.Press(0, k);
    g.world->GetOrAddSystem<eng::InputSystem>().PlayScript(s);
    g.Frames(3);
  }
  void Shot(Game& g, const std::string& name, int w, int h) {
    std::vector<uint8_t> rgba;
    int rw = 0, rh = 0;
    ASSERT_TRUE(g.rs->ReadPixels(rgba, rw, rh));
    // The name uses the requested window size, for example "screen_menu_540x960.png", while the
    // image itself uses the size read back.
    const std::string file = "screen_" + name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    // The writer is told that the bottom row comes first; the wrong order would turn the picture
    // upside down.
    ASSERT_TRUE(eng::WritePNG(file, rw, rh, rgba.data(), eng::RowOrder::BottomFirst));
    std::printf("screenshot: %s\n", file.c_str());
  }
  static std::string TextAt(Game& g, const std::string& path) {
    auto* t = g.Find<eng::Text>(path);
    // A missing element gives a message holding its path, so a failed comparison names what was
    // not found.
    return t ? t->text : "<no text at " + path + ">";
  }
  // Error lines other than those of the fixture's bare track (no ambiance list, no decor).
  static std::string Errors(const eng::LogCapture& logs) {
    std::string out;
    // rfind with position 0 matches only at the start of the text, so an error that merely
    // mentions one of these names further on is still reported.
    for (const auto& e : logs.entries())
      if (e.type == eng::LogType::Error && e.text.rfind("AmbianceController", 0) != 0 &&
          e.text.rfind("StaticDecor", 0) != 0)
        out += e.text + "\n";
    return out;
  }
  static bool Shown(const eng::GameObject* go) { return go && go->activeInHierarchy(); }

  // As fixture members, these outlive the Game that the test body builds from them.
  eng::testing::TempDir dir;
  ui_test::Content content;
};

TEST_P(ScreensInAWindow, AMenuARaceALossAndAWinAsAPlayerSeesThem) {
  auto [w, h] = GetParam();
  eng::LogCapture logs;
  Game g(dir.path(), content, w, h);
  ASSERT_NE(g.rs, nullptr);
  EXPECT_EQ(Errors(logs), "");
  auto* menu = g.ui->transform().Find("MainMenu")->gameObject().GetComponent<UIMainMenu>();
  auto* race = g.ui->transform().Find("Race")->gameObject().GetComponent<UICoreGame>();
  auto* confirm = g.ui->transform().Find("ConfirmQuit")->gameObject().GetComponent<UIConfirmPopup>();
  auto* over = g.ui->transform().Find("GameOver")->gameObject().GetComponent<UIGameOver>();
  auto* victory = g.ui->transform().Find("Victory")->gameObject().GetComponent<UIVictory>();
  g.inventory->AddCurrencies(120);
  g.Frames(40);

  // The menu: level, best, three upgrade rows, play.
  ASSERT_TRUE(Shown(&menu->gameObject()));
  EXPECT_FALSE(Shown(&race->gameObject()));
  EXPECT_EQ(TextAt(g, "MainMenu/Header/Level"), "Level 1");
  ASSERT_TRUE(menu && race && confirm && over && victory);
  ASSERT_TRUE(menu->uiUpgradeMenu);
  ASSERT_EQ(menu->uiUpgradeMenu->items().size(), 3u);
  EXPECT_EQ(TextAt(g, "MainMenu/Upgrades/Item0/Name"), "Top speed");
  // In the speedometer's unit: the statistic 20 is the race panel's 40 km/h.
  EXPECT_EQ(TextAt(g, "MainMenu/Upgrades/Item0/Value"), "40 km/h");
  EXPECT_EQ(TextAt(g, "Hud/Coins/Value"), "120");
  for (const char* p : {"MainMenu/Header/Title", "MainMenu/Header/Level", "MainMenu/Play", "MainMenu/UpgradePanel",
                        "MainMenu/SettingsButton", "MainMenu/Version", "Hud/Coins"})
    EXPECT_TRUE(Inside(g, p, w, h));
  Shot(g, "menu", w, h);

  // On the desktop, Escape on the menu asks before quitting; staying keeps the game running.
  Key(g, eng::KeyCode::Escape);
  auto* exitPopup = g.ui->transform().Find("ConfirmExit")->gameObject().GetComponent<UIConfirmPopup>();
  ASSERT_NE(exitPopup, nullptr);
  EXPECT_TRUE(Shown(&exitPopup->gameObject()));
  EXPECT_EQ(TextAt(g, "ConfirmExit/Panel/Title"), "Quit the game?");
  g.Frames(20);
  Tap(g, "ConfirmExit/Panel/Content/Cancel");
  g.Frames(20);
  EXPECT_FALSE(Shown(&exitPopup->gameObject()));
  EXPECT_FALSE(g.world->quitRequested());
  EXPECT_TRUE(Shown(&menu->gameObject()));

  // Buying the first statistic pays 50 coins and shows its next level.
  Tap(g, "MainMenu/Upgrades/Item0/Buy");
  g.Frames(30);
  EXPECT_EQ(g.inventory->GetCurrencies(), 70);
  EXPECT_EQ(TextAt(g, "MainMenu/Upgrades/Item0/Level"), "Lv. 2");
  EXPECT_EQ(TextAt(g, "MainMenu/Upgrades/Item0/Value"), "44 km/h");
  EXPECT_EQ(TextAt(g, "Hud/Coins/Value"), "70");

  // Play: the application starts the race and the race screen replaces the menu.
  Tap(g, "MainMenu/Play");
  EXPECT_TRUE(g.core->GameStateMachine.CurrentState() == &g.core->GS_STARTED);
  g.Frames(30);
  EXPECT_TRUE(Shown(&race->gameObject()));
  EXPECT_FALSE(Shown(&menu->gameObject()));
  g.RideForward(40);
  g.Movement()->set_currentSpeed(15);
  g.core->currenciesController.WinCurrency(35, &g.core->CurrentPlayer()->gameObject());
  auto* coins = g.hud->uiCoins.get();
  EXPECT_EQ(coins->lastIconCount(), 3) << "35 coins fly as three icons";
  g.Frames(12);
  for (const char* p : {"Race/Top/Quit", "Race/Top/Level", "Race/Top/Settings", "Race/Top/Stars", "Race/Rider/Speedo",
                        "Race/Rider/Fuel", "Race/Rider/Track", "Hud/Coins"})
    EXPECT_TRUE(Inside(g, p, w, h));
  EXPECT_LT(race->infoPlayer->needleAngle(), -1.0f) << "the needle moves with the speed";
  Shot(g, "race", w, h);
  g.Frames(60);
  EXPECT_EQ(coins->iconsArrived(), 3);
  EXPECT_EQ(coins->doneSounds(), 1) << "the last icon rings once";
  EXPECT_EQ(TextAt(g, "Race/Rider/Track/Distance"), "40 m");

  // Escape asks to leave, pausing the game; the cancel button resumes it.
  Key(g, eng::KeyCode::Escape);
  EXPECT_TRUE(Shown(&confirm->gameObject()));
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  g.Frames(20);
  for (const char* label : {"ConfirmQuit/Panel/Content/Cancel/Label", "ConfirmQuit/Panel/Content/Confirm/Label"}) {
    auto* t = g.Find<eng::Text>(label);
    ASSERT_NE(t, nullptr) << label;
    EXPECT_EQ(t->layout().lines.size(), 1u) << t->text << " fits one line";
  }
  Tap(g, "ConfirmQuit/Panel/Content/Cancel");
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  g.Frames(20);
  EXPECT_FALSE(Shown(&confirm->gameObject()));
  EXPECT_TRUE(Shown(&race->gameObject()));

  // A loss: the game-over screen pays income x distance once, however often collect is tapped.
  const int64_t before = g.inventory->GetCurrencies();
  const int32_t pay = g.core->CurrentPlayer()->GetCurrencyGameOver();
  EXPECT_GT(pay, 0);
  g.Movement()->GameOverWater();  // the rider falls into the water
  g.Frames(90);
  ASSERT_TRUE(Shown(&over->gameObject()));
  EXPECT_EQ(TextAt(g, "GameOver/Panel/Reason"), "You fell into the water");
  EXPECT_FALSE(Shown(&race->gameObject()));
  EXPECT_FALSE(g.ui->transform().Find("GameOver/Panel/Badges/Complete")->gameObject().activeSelf());
  for (const char* p : {"GameOver/Panel", "GameOver/Panel/Collect", "GameOver/Panel/Title", "GameOver/Leaderboard"})
    EXPECT_TRUE(Inside(g, p, w, h));
  // The board above the panel: the player drops to its last line, at the rank just saved.
  EXPECT_EQ(TextAt(g, "GameOver/Leaderboard/List/Player/Name"), "You");
  EXPECT_EQ(TextAt(g, "GameOver/Leaderboard/List/Player/Rank"), "#" + std::to_string(g.saved->SavedData().playerRank));
  EXPECT_EQ(g.ui->transform().Find("GameOver/Leaderboard/List/Player")->GetSiblingIndex(), 6);
  Shot(g, "game_over", w, h);
  g.Frames(30);
  EXPECT_EQ(TextAt(g, "GameOver/Panel/Collect/Amount"), std::to_string(pay)) << "the amount has counted up";
  Tap(g, "GameOver/Panel/Collect");
  Tap(g, "GameOver/Panel/Collect");
  g.Frames(90);
  EXPECT_EQ(g.inventory->GetCurrencies(), before + pay);
  EXPECT_TRUE(Shown(&menu->gameObject())) << "collecting leaves for the menu";
  EXPECT_FALSE(Shown(&over->gameObject()));

  // A win shows the victory screen with both badges.
  Tap(g, "MainMenu/Play");
  g.Frames(10);
  g.RideForward(g.Movement()->finishPosZ);
  g.core->CurrentPlayer()->WinTrigger();
  g.Frames(60);
  ASSERT_TRUE(Shown(&victory->gameObject()));
  EXPECT_FALSE(g.ui->transform().Find("Victory/Panel/Reason")->gameObject().activeSelf()) << "a won race has no cause";
  EXPECT_TRUE(g.ui->transform().Find("Victory/Panel/Badges/Complete")->gameObject().activeSelf());
  EXPECT_TRUE(g.ui->transform().Find("Victory/Panel/Badges/Best")->gameObject().activeSelf());
  for (const char* p : {"Victory/Panel", "Victory/Panel/Collect", "Victory/Panel/Badges", "Victory/Leaderboard"})
    EXPECT_TRUE(Inside(g, p, w, h));
  EXPECT_EQ(TextAt(g, "Victory/Leaderboard/List/Player/Name"), "You");
  EXPECT_EQ(g.ui->transform().Find("Victory/Leaderboard/List/Player")->GetSiblingIndex(), 4);
  EXPECT_EQ(TextAt(g, "Victory/Leaderboard/List/Slot6/Rank"),
            "#" + std::to_string(g.saved->SavedData().playerRank + 1));
  Shot(g, "victory", w, h);
  EXPECT_EQ(Errors(logs), "");
}

// A switch turned off shows its grey dot and crossed-out icon, the others their green dot,
// before and after a relaunch that reads the settings back.
TEST_P(ScreensInAWindow, SettingsSwitchesShowTheirStateBeforeAndAfterARelaunch) {
  auto [w, h] = GetParam();
  auto offShown = [](Game& g, const std::string& name) {
    eng::Transform* t = g.ui->transform().Find("Settings/Panel/Content/" + name + "/Switch/Off/Icon");
    return t && t->gameObject().activeInHierarchy();
  };
  {
    Game g(dir.path(), content, w, h);
    g.Frames(30);
    Tap(g, "MainMenu/SettingsButton");
    g.Frames(30);
    for (const char* s : {"Sound", "Music", "Vibration"}) EXPECT_FALSE(offShown(g, s)) << s;
    Tap(g, "Settings/Panel/Content/Music");
    g.Frames(5);
    EXPECT_TRUE(offShown(g, "Music"));
    EXPECT_FALSE(offShown(g, "Sound"));
  }
  Game g(dir.path(), content, w, h);
  g.Frames(30);
  Tap(g, "MainMenu/SettingsButton");
  g.Frames(30);
  EXPECT_TRUE(offShown(g, "Music")) << "saved off, shown off after the relaunch";
  EXPECT_FALSE(offShown(g, "Sound"));
  EXPECT_FALSE(offShown(g, "Vibration"));
}

// Yes to the menu's quit question ends the game's loop, as closing the window does.
TEST_P(ScreensInAWindow, EscapeOnTheMenuThenQuitEndsTheGame) {
  auto [w, h] = GetParam();
  Game g(dir.path(), content, w, h);
  g.Frames(30);
  Key(g, eng::KeyCode::Escape);
  g.Frames(20);
  EXPECT_FALSE(g.world->quitRequested());
  Tap(g, "ConfirmExit/Panel/Content/Confirm");
  EXPECT_TRUE(g.world->quitRequested());
}

// The menu shows the stars kept for the level its play button starts.
TEST_P(ScreensInAWindow, TheMenuShowsTheStarsKeptForItsLevel) {
  auto [w, h] = GetParam();
  Game g(dir.path(), content, w, h);
  g.app->savedDataController->SavedData().levelsData = {{.score = 12, .starsCount = 2}};
  auto* menu = g.ui->transform().Find("MainMenu")->gameObject().GetComponent<UIMainMenu>();
  g.Frames(10);
  menu->Show();
  g.Frames(10);
  ASSERT_TRUE(menu->levelStars);
  const auto& stars = menu->levelStars->stars;
  ASSERT_EQ(stars.size(), 3u);
  EXPECT_TRUE(stars[0]->On());
  EXPECT_TRUE(stars[1]->On());
  EXPECT_FALSE(stars[2]->On());
  EXPECT_TRUE(Inside(g, "MainMenu/Header/Stars", w, h));
  Shot(g, "menu_stars", w, h);
}

// One portrait and one landscape size, so the layout checks run against both shapes of window.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreensInAWindow,
                         ::testing::Values(std::pair<int, int>{540, 960}, std::pair<int, int>{1280, 720}),
                         [](const auto& info) {
                           // Gives names such as "540x960"; gtest accepts only letters, digits and
                           // underscores here.
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
