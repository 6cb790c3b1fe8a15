// Every shipped level, raced by the bot through the shipped scene as a new player would meet
// it: a fresh save placed on the level, touches only, upgrades bought between attempts.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/controller/app_controller.h"
#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/testing/temp_dir.h"
#include "game/bot/autoplay_input.h"
#include "game/bot/race_bot.h"
#include "game/game_scene.h"
#include "match/core_controller.h"
#include "profile/upgrades/levels_handler.h"
#include "profile/upgrades/upgradable_controller.h"
#include "race/characters/player.h"
#include "rider/movement/player_movement.h"
#include "ui/root/ui_root_controller.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kAttempts = 5;        // from a fresh save; a level the bot cannot win in this many is a wall
constexpr int kShippedLevels = 36;  // the defined levels, then one turn of the loop after them

// Figures gathered beside the bot's own report, so that its distance and coins can be checked
// against what the rider itself gave.
struct Race {
  RaceReport report;
  float length = 0;  // metres from the start line to the finish
  int64_t pickups = 0;
  int64_t distancePay = 0;
};

struct ShippedLevel : ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, TheBotWinsItWithinAFewAttemptsAndEveryRaceAddsUp) {
  const int level = GetParam();
  eng::testing::TempDir dir;
  RegisterGameTypes();
  eng::World world(eng::WorldConfig{.dataDir = dir.str(), .headless = true, .seed = 1});
  auto& input = world.GetOrAddSystem<eng::InputSystem>();
  eng::Screen::SetResolution(1080, 1920);
  LoadGameContent(world);
  std::string why;
  GameScene scene = LoadGameScene("scenes/game", why);
  ASSERT_TRUE(scene.core && scene.app && scene.uiRoot && scene.upgrades) << why;
  world.Tick(kFrame);
  // The test's levels count from 1 and SetLevel from 0, so level 1 is set as 0; the report counts
  // from 1 again.
  scene.app->SetLevel(level - 1);

  RaceBot* bot = AddAutoplayBot(input, scene);

  std::vector<Race> races;
  Race current;
  const Player* watched = nullptr;
  bool ended = false;
  // Files the finished race and clears the per-race state, so the next attempt's rider is hooked
  // and its distance pay read afresh. It captures locals by reference, so it may run only while
  // this function does.
  bot->onRaceReport = [&](const RaceReport& r) {
    current.report = r;
    races.push_back(current);
    current = Race{};
    watched = nullptr;
    ended = false;
  };
  CoreController& core = *scene.core;
  // The limit is 14400 frames, four minutes of game time shared by all attempts; a win or the
  // fifth report ends the loop sooner.
  for (int frame = 0; frame < 60 * 60 * 4 && races.size() < static_cast<size_t>(kAttempts); ++frame) {
    world.Tick(kFrame);
    if (!races.empty() && races.back().report.result == "won") break;
    const auto* state = core.GameStateMachine.CurrentState();
    Player* rider = core.CurrentPlayer();
    // `watched` keeps the listener from being added again on later frames, which would count each
    // pick-up more than once.
    if (state == &core.GS_STARTED && rider && rider != watched) {
      watched = rider;
      current.length = rider->playerMovement->finishPosZ;
      rider->onWinCurrency.Add(rider, [&current](int32_t n) { current.pickups += n; });
    }
    // Distance pay is read on the first frame seen in an end state. It has to be in `current`
    // before the bot reports, because the callback copies `current` as it stands.
    if ((state == &core.GS_WON || state == &core.GS_GAME_OVER) && rider && !ended) {
      ended = true;
      current.distancePay = rider->GetCurrencyGameOver();
    }
  }
  // Stops here when nothing was reported, since races.back() below needs at least one entry.
  ASSERT_FALSE(races.empty()) << "level " << level << ": no race reported";
  for (size_t i = 0; i < races.size(); ++i) {
    const Race& r = races[i];
    SCOPED_TRACE("level " + std::to_string(level) + ", attempt " + std::to_string(i + 1) + ": " +
                 r.report.ToJsonLine());
    EXPECT_EQ(r.report.level, level);
    ASSERT_GT(r.length, 100.0f) << "the finish lies ahead of the start";
    // Fast enough that a race ends: 8 m/s on average after a start of 20 s is a crawl.
    EXPECT_LT(r.report.duration, 20.0 + r.length / 8.0) << "the race outlasted its level's time";
    EXPECT_GE(r.report.distance, 0);
    // The cast drops the fraction: with a length of 250.7, the distance may be at most 251, and a
    // won race must reach at least 247.
    EXPECT_LE(r.report.distance, static_cast<int32_t>(r.length) + 1) << "no distance beyond the finish";
    if (r.report.result == "won") {
      EXPECT_GE(r.report.distance, static_cast<int32_t>(r.length) - 3) << "a won race covered the whole piste";
      EXPECT_EQ(r.report.end, "finish");
    }
    EXPECT_GE(r.distancePay, r.report.distance) << "distance pays at least a coin a metre";
    EXPECT_EQ(r.report.coins, r.pickups + r.distancePay) << "pick-ups and distance are all a race pays";
  }
  // The loop breaks on a win, so a won race can only be the last one.
  EXPECT_EQ(races.back().report.result, "won") << "level " << level << " not won in " << kAttempts << " attempts";
}

// Range leaves out its end, so the + 1 brings in level 36.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, kShippedLevels + 1),
                         [](const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); });

// A purchase is felt: every level of every statistic changes what the rider reads, from the
// first purchase to the last.
TEST(ShippedUpgradesInPlay, EveryPurchaseChangesTheRidersStatistic) {
  eng::testing::TempDir dir;
  RegisterGameTypes();
  eng::World world(eng::WorldConfig{.dataDir = dir.str(), .headless = true, .seed = 1});
  eng::Screen::SetResolution(1080, 1920);
  LoadGameContent(world);
  std::string why;
  GameScene scene = LoadGameScene("scenes/game", why);
  ASSERT_TRUE(scene.core && scene.app && scene.upgrades) << why;
  world.Tick(kFrame);
  // Kept for the whole test: the world is not ticked again, so no new race replaces this rider
  // under the pointer.
  PlayerMovement* m = scene.core->CurrentPlayer()->playerMovement.get();
  ASSERT_NE(m, nullptr);
  UpgradableController& up = *scene.upgrades;
  struct Stat {
    const char* id;
    float (*read)(PlayerMovement&);
  };
  const Stat stats[] = {
      {"maxSpeed", [](PlayerMovement& p) { return p.GetMaxSpeed(); }},
      {"acceleration", [](PlayerMovement& p) { return p.GetAccelerationRatio(); }},
      {"fuel", [](PlayerMovement& p) { return p.GetMaxFuel(); }},
      {"boostArrow", [](PlayerMovement& p) { return p.GetSpeedBoost(); }},
      {"boostPerfect", [](PlayerMovement& p) { return p.GetSpeedBoostPerfect(); }},
  };
  // Enough currency that the price should not be what stops a purchase.
  scene.app->appInventoryController->AddCurrencies(100000000);
  for (const Stat& s : stats) {
    SCOPED_TRACE(s.id);
    float last = s.read(*m);
    // Makes 29 purchases for each statistic. `last` moves on after each, so every step must raise
    // the value above the one before, not merely above the start.
    for (int level = 1; level < 30; ++level) {
      bool bought = false;
      // The answer has to arrive before TryUpgrade returns: `bought` is checked on the next line
      // and lives only for this pass of the loop.
      up.TryUpgrade(SavedDataTUType(SavedDataTUCategory::UPGRADE, s.id), [&bought](bool ok) { bought = ok; });
      ASSERT_TRUE(bought) << level;
      const float now = s.read(*m);
      EXPECT_GT(now, last) << "purchase " << level << " changed nothing";
      last = now;
    }
  }
}

}  // namespace
