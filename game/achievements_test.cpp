// The game's achievements in the shipped scene: what a race counts, what a relaunch keeps, and
// what a damaged save gives.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/achievements/game_achievements_controller.h"
#include "engine/core/atomic_file.h"
#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/testing/temp_dir.h"
#include "game/bot/race_bot.h"
#include "game/game_scene.h"
#include "toolkit/localization/localization_manager.h"
#include "ui/achievements/ui_achievement_toast.h"
#include "ui/achievements/ui_achievements_menu.h"

namespace {

// Goes through the current world's roots in order and returns the first T it meets, or null when
// no root has one. A world must already exist, so Launch calls this only after building its own.
template <class T>
T* Find() {
  for (const auto& root : eng::World::Current()->scene().roots())
    if (T* t = root->GetComponentInChildren<T>(true)) return t;
  return nullptr;
}

// One launch of the game on a data directory.
struct Launch {
  explicit Launch(const std::string& dir)
      : past(PastTheTutorial(dir)),
        world(std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dir, .headless = true, .seed = 11})) {
    RegisterGameTypes();
    input = &world->GetOrAddSystem<eng::InputSystem>();
    eng::Screen::SetResolution(1080, 1920);
    LoadGameContent(*world);
    std::string why;
    scene = LoadGameScene("scenes/game", why);
    // A failed load is reported with its reason but does not stop the constructor, so a test has
    // to check the pointers it goes on to use.
    EXPECT_TRUE(scene.core && scene.app) << why;
    world->Tick(1.0f / 60.0f);
    tracker = GameAchievementsController::Instance();
    toast = Find<UIAchievementToast>();
    saved = Find<SavedDataController>();
  }
  int32_t Progress(const std::string& id) {
    const GameAchievementDef* d = tracker->GetAchievementDef(id);
    // -1 marks an unknown id, so a misspelt one fails the comparison instead of passing for no
    // progress.
    return d ? tracker->Progress(*d) : -1;
  }
  std::string Title(const std::string& id) {
    return Ovix::MoxaToolkit::Localization::LocalizationManager::Instance()->Localize("achievement_" + id);
  }
  // A player past the tutorial: one started and not ended would wipe the record at the next
  // launch, and these launches keep what the last one saved.
  static bool PastTheTutorial(const std::string& dir) {
    // An existing save is left alone: a relaunch reads what the last launch wrote, and a test can
    // plant its own file first.
    if (std::filesystem::exists(dir + "/save.json")) return false;
    std::ofstream(dir + "/save.json") << R"({"tutoData":{"started":true,"ended":true}})";
    return true;
  }
  // Must stay declared before world: members are initialised in declaration order, and the save
  // has to be on disk before the world is built on that directory.
  bool past;
  std::unique_ptr<eng::World> world;
  eng::InputSystem* input = nullptr;
  GameScene scene;
  GameAchievementsController* tracker = nullptr;
  UIAchievementToast* toast = nullptr;
  SavedDataController* saved = nullptr;
};

TEST(Achievements, ARaceCountsTowardsThemAndACompletionIsAnnouncedOnceAndKept) {
  eng::testing::TempDir dir;
  // Kept outside the block below because the relaunch is compared with it after the first game is
  // gone.
  RaceReport report;
  {
    eng::LogCapture log;
    Launch game(dir.str());
    ASSERT_NE(game.tracker, nullptr);
    ASSERT_NE(game.toast, nullptr);
    EXPECT_EQ(game.Progress("level_5"), 1) << "the level reached counts from the start";
    RaceBot* bot = AddAutoplayBot(*game.input, game.scene);
    bool reported = false;
    bot->onRaceReport = [&](const RaceReport& r) {
      report = r;
      reported = true;
    };
    // Titles are gathered on every tick because a toast may be gone by the end of the race; the
    // set folds repeated frames into one entry.
    std::set<std::string> toasts;
    // At most 7200 ticks, 120 seconds of game time, so a race that never reports fails the test
    // instead of hanging it.
    for (int i = 0; i < 60 * 120 && !reported; ++i) {
      game.world->Tick(1.0f / 60.0f);
      if (game.toast->showing()) toasts.insert(game.toast->shownTitle());
    }
    ASSERT_TRUE(reported);
    // With a win and non-zero totals assured, the comparisons below cannot pass on zero equalling
    // zero.
    ASSERT_EQ(report.result, "won");
    ASSERT_GT(report.distance, 0);
    ASSERT_GT(report.coins, 0);
    EXPECT_EQ(game.Progress("win_1"), 1);
    EXPECT_EQ(game.Progress("win_10"), 1);
    EXPECT_EQ(game.Progress("perfect_100"), report.perfect);
    // Progress stops at the target: 250 coins give 250, while 120000 would give 100000.
    EXPECT_EQ(game.Progress("coins_100000"), std::min<int64_t>(report.coins, 100000)) << "pick-ups and distance pay";
    EXPECT_EQ(game.Progress("distance_50000"), report.distance);
    EXPECT_EQ(game.Progress("level_5"), 2);
    EXPECT_EQ(log.CountContaining("Achievement win_1 done"), 1);
    EXPECT_TRUE(toasts.count(game.Title("win_1"))) << "announced on the race screens";
    // Anything more the rest of the bot's frames would do is not needed: leave it here.
    for (int i = 0; i < 10; ++i) game.world->Tick(1.0f / 60.0f);
    EXPECT_EQ(log.CountContaining("Achievement win_1 done"), 1);
  }
  // A fresh capture opened before the launch, so the counts below cover its loading and nothing
  // from the first game.
  eng::LogCapture log;
  Launch again(dir.str());
  EXPECT_EQ(again.Progress("win_1"), 1);
  EXPECT_EQ(again.Progress("perfect_100"), report.perfect);
  EXPECT_EQ(again.Progress("distance_50000"), report.distance);
  EXPECT_EQ(log.CountContaining(" done"), 0) << "nothing is announced again";
  EXPECT_FALSE(again.toast->showing());
  EXPECT_EQ(log.CountContaining("achievement progress repaired"), 0);

  // The list reached from the main menu shows it done.
  auto* list = Find<UIAchievementsMenu>();
  ASSERT_NE(list, nullptr);
  list->Show();
  ASSERT_EQ(list->rows().size(), again.tracker->definition->achievements.size());
  // Rules out a list and a definition that agree only by both being empty, and makes the two row
  // lookups below valid.
  ASSERT_GE(list->rows().size(), 10u);
  EXPECT_TRUE(list->rows()[0]->doneIcon->activeSelf());
  EXPECT_FALSE(list->rows()[1]->doneIcon->activeSelf());
}

TEST(Achievements, DamagedProgressLoadsSoundOnceAndTheRestOfTheRecordStays) {
  using Json = nlohmann::json;
  eng::testing::TempDir dir;
  // One sound entry, then one of each kind of damage: an unknown id, a repeated id, progress past
  // the target and progress below zero.
  Json states = Json::array({{{"id", "win_1"}, {"progress", 1}},
                             {{"id", "ghost"}, {"progress", 3}},
                             {{"id", "win_1"}, {"progress", 0}},
                             {{"id", "coins_1000"}, {"progress", 99999}},
                             {{"id", "perfect_10"}, {"progress", -5}}});
  // The repeats carry 0 to 39, so the 0 expected below shows that the first was kept, not the last
  // or the largest.
  for (int i = 0; i < 40; ++i) states.push_back({{"id", "win_10"}, {"progress", i}});  // far too long
  // Everything outside achievements is well formed, so a change in the coins or the rank would
  // mean the repair reached too far.
  const Json file = {
      {"inventory", {{"keys", Json::array({{{"type", 0}, {"id", ""}}})}, {"values", Json::array({777})}}},
      {"playerRank", 42},
      {"playerSkins",
       {{"currentId", "buggy"},
        {"customizablesList",
         Json::array({{{"id", "buggy"}, {"forceUnlock", false}, {"unlocked", true}, {"name", ""}},
                      {{"id", "quad"}, {"forceUnlock", false}, {"unlocked", true}, {"name", ""}}})}}},
      {"achievements", {{"states", states}}}};
  ASSERT_TRUE(eng::WriteFileAtomic((dir.path() / "save.json").string(), file.dump()));

  eng::LogCapture log;
  Launch game(dir.str());
  EXPECT_EQ(log.CountContaining("Saved achievement progress repaired"), 1);
  EXPECT_TRUE(log.Contains("unknown achievement \"ghost\" dropped"));
  const auto& kept = game.saved->SavedData().achievements.states;
  std::set<std::string> ids;
  // insert gives false in second for an id already seen, which is how a surviving repeat shows up.
  for (const auto& s : kept) EXPECT_TRUE(ids.insert(s.id).second) << s.id << " twice";
  EXPECT_FALSE(ids.count("ghost"));
  EXPECT_EQ(game.Progress("win_1"), 1);
  EXPECT_EQ(game.Progress("win_10"), 0) << "the first of the repeats is kept";
  // 99999 is cut to the target of 1000, and the -5 below is raised to 0.
  EXPECT_EQ(game.Progress("coins_1000"), 1000);
  EXPECT_EQ(game.Progress("perfect_10"), 0);
  // The file has no state for vehicles_2; its 2 comes from buggy and quad being unlocked.
  EXPECT_EQ(game.Progress("vehicles_2"), 2) << "the two owned skins count";
  EXPECT_TRUE(game.toast->showing());
  EXPECT_EQ(game.toast->shownTitle(), game.Title("vehicles_2"));
  EXPECT_EQ(game.saved->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 777);
  EXPECT_EQ(game.saved->SavedData().playerRank, 42);
  ASSERT_TRUE(game.saved->Flush());
  const Json written = Json::parse(*eng::ReadFile((dir.path() / "save.json").string()));
  // The damaged file held 45 states, so a match with the kept list shows that the repaired one was
  // written.
  EXPECT_EQ(written["achievements"]["states"].size(), kept.size());
  EXPECT_EQ(written["playerRank"], 42);
}

}  // namespace
