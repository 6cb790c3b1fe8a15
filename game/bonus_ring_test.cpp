// The bonus ring on the shipped scene: earned by three won races, opened from the main menu,
// merged and collected by the autoplay bot through the touch input, paying once.
#include <gtest/gtest.h>

#include "app/controller/app_controller.h"
#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/testing/temp_dir.h"
#include "game/bot/race_bot.h"
#include "game/game_scene.h"
#include "ui/merge/merge_bonus.h"
#include "ui/root/ui_root_controller.h"

namespace {

using Ovix::MoxaToolkit::UI::MergeBonusButton;
using Ovix::MoxaToolkit::UI::MergeBonusReward;

TEST(BonusRing, ThreeWinsEarnARingThatTheMainMenuOffersAndThatPaysItsMergedItemsOnce) {
  eng::testing::TempDir dir;
  RegisterGameTypes();
  eng::World world(eng::WorldConfig{.dataDir = dir.str(), .headless = true, .seed = 1});
  auto& input = world.GetOrAddSystem<eng::InputSystem>();
  eng::Screen::SetResolution(1080, 1920);
  LoadGameContent(world);
  std::string why;
  GameScene scene = LoadGameScene("scenes/game", why);
  ASSERT_TRUE(scene.core && scene.app && scene.uiRoot) << why;
  world.Tick(1.0f / 60.0f);
  auto* ring = scene.uiRoot->gameObject().GetComponentInChildren<MergeBonusReward>(true);
  auto* button = scene.uiRoot->gameObject().GetComponentInChildren<MergeBonusButton>(true);
  ASSERT_TRUE(ring && button);
  EXPECT_FALSE(button->visual->activeSelf());

  RaceBot* bot = AddAutoplayBot(input, scene);
  AppInventoryController& inv = *scene.app->appInventoryController;
  int wins = 0, cleared = 0;
  scene.app->onLevelCleared.Add(ring, [&] { ++cleared; });
  int64_t coinsAtOpen = -1, paidByRing = -1;
  bool buttonSeen = false, ringSeen = false, ended = false, closedOnce = false, reopened = false;
  ring->merger->onEndMergeSession.Add(ring, [&] {
    ended = true;
    paidByRing = ring->paidThisRing();
  });
  bot->onRaceReport = [&](const RaceReport& r) {
    if (r.result == "won") ++wins;
  };
  for (int frame = 0; frame < 60 * 60 * 6 && !(ended && !ring->gameObject().activeSelf()); ++frame) {
    world.Tick(1.0f / 60.0f);
    if (cleared < 3) {
      EXPECT_EQ(ring->PendingBonuses(), 0);
      EXPECT_EQ(ring->WinsTowardsNext(), cleared);
    } else {
      buttonSeen |= button->visual->activeInHierarchy();
      if (coinsAtOpen < 0 && ring->gameObject().activeInHierarchy()) coinsAtOpen = inv.GetCurrencies();
      // Once the collect is under way, a screen switch closes the ring over it: the main menu
      // offers the same ring again, and the bot reopens it.
      if (!closedOnce && ring->screen->collecting()) {
        closedOnce = true;
        ring->Hide();
        world.Tick(1.0f / 60.0f);
        EXPECT_TRUE(ring->Unfinished());
        world.Tick(1.0f / 60.0f);
        EXPECT_TRUE(button->visual->activeInHierarchy());
      }
      reopened |= closedOnce && ring->gameObject().activeInHierarchy();
      ringSeen |= ring->gameObject().activeInHierarchy() && ring->screen->CurrentItems().size() == 8;
    }
  }
  ASSERT_EQ(wins, 3);
  ASSERT_EQ(cleared, 3);
  EXPECT_TRUE(buttonSeen) << "the main menu showed the bonus button";
  EXPECT_TRUE(ringSeen) << "the ring opened with its eight items";
  ASSERT_TRUE(ended);
  EXPECT_TRUE(reopened);
  // 4 coins X1 and a coin X3 end as X9 and X3 (10 a unit), 3 stars X1 as X3 and X1 (25 a unit).
  EXPECT_EQ(paidByRing, 9 * 10 + 3 * 10 + 3 * 25 + 1 * 25);
  EXPECT_EQ(inv.GetCurrencies(), coinsAtOpen + paidByRing) << "paid once, nothing else moved";
  EXPECT_EQ(ring->PendingBonuses(), 0);
  EXPECT_EQ(ring->WinsTowardsNext(), 0);
  world.Run(5);
  EXPECT_FALSE(button->visual->activeSelf());
}

}  // namespace
