/*
 * Drives the toast with a real tracker and a world ticked by hand, checking the order and timing
 * of the banners, then opens the achievements menu on the same tracker.
 */
#include "ui/achievements/ui_achievement_toast.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/achievements/game_achievements_controller.h"
#include "engine/core/core.h"
#include "engine/testing/temp_dir.h"
#include "ui/achievements/ui_achievements_menu.h"

namespace {

// Several completions at once are announced one after the other, each for its full time.
TEST(UIAchievementToast, AnnouncesCompletionsInTurnAndThenHides) {
  // Declared before the world, so it is destroyed after it and the data directory outlives its
  // user.
  eng::testing::TempDir dir;
  eng::World world(eng::WorldConfig{.dataDir = dir.str()});
  auto defs = std::make_unique<GameAchievementsDef>();
  defs->achievements = {{"a", "", GameAchievementCondition::RACES_WON, 1},
                        {"b", "", GameAchievementCondition::RACES_WON, 2},
                        {"c", "", GameAchievementCondition::COINS_EARNED, 5}};
  auto* meta = eng::GameObject::Create("Meta");
  auto* saved = meta->AddComponent<SavedDataController>();
  saved->dataPath = "save.json";
  auto* tracker = meta->AddComponent<GameAchievementsController>();
  tracker->definition.Reset(defs.get());
  tracker->savedDataController.Reset(saved);

  auto* hud = eng::GameObject::Create("Toast");
  hud->SetActive(false);  // wired before it wakes, as a template is
  auto* panel = eng::GameObject::Create("Panel", &hud->transform());
  auto* toast = hud->AddComponent<UIAchievementToast>();
  toast->panel.Reset(panel);
  toast->duration = 1.0f;
  hud->SetActive(true);
  world.Tick(0.1f);
  EXPECT_FALSE(panel->activeSelf());

  // Completes all three at once: the first is shown straight away and two are left waiting.
  tracker->UnlockAll();
  EXPECT_TRUE(toast->showing());
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(toast->shownTitle(), "a");  // no localisation: the id
  EXPECT_EQ(toast->waiting(), 2u);
  // With a duration of 1 second, 0.6 seconds in is still "a"; the later checks fall near 1.4 for
  // "b", 2.4 for "c" and 3.9, when all three have had their turn.
  world.Run(6, 0.1f);
  EXPECT_EQ(toast->shownTitle(), "a");
  world.Run(8, 0.1f);
  EXPECT_EQ(toast->shownTitle(), "b");
  world.Run(10, 0.1f);
  EXPECT_EQ(toast->shownTitle(), "c");
  world.Run(15, 0.1f);
  EXPECT_FALSE(toast->showing());
  EXPECT_FALSE(panel->activeSelf());

  // The list reads the same progress.
  auto* menuGo = eng::GameObject::Create("List");
  auto* list = menuGo->AddComponent<UIAchievementsMenu>();
  // The template sits in the asset scene, and the menu makes its rows by copying it.
  auto* rowTpl = eng::GameObject::CreateIn(world.assetScene(), "Row");
  auto* row = rowTpl->AddComponent<UIAchievementRow>();
  row->doneIcon.Reset(eng::GameObject::Create("Done", &rowTpl->transform()));
  list->rowPrefab.Reset(row);
  // The menu has no tracker of its own set, so it finds the one the toast used through Instance.
  list->Show();
  ASSERT_EQ(list->rows().size(), 3u);
  // Everything was unlocked above, so each row must show its done icon.
  for (const auto& r : list->rows()) EXPECT_TRUE(r->doneIcon->activeSelf());
}

}  // namespace
