// The preview shows the level that is played: for the same save, game seed and level, the game
// races the sections the preview lists, and each section holds the coins, targets and obstacles
// the preview counted once the streaming has filled it.
#include "tools/level_preview/level_preview.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/platform/screen.h"
#include "engine/testing/temp_dir.h"
#include "game/bot/race_bot.h"
#include "game/game_scene.h"
#include "game/level_start.h"
#include "match/core_controller.h"
#include "race/yields/sample_target.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/sections/section.h"
#include "track/sections/track_object_slot.h"

namespace {

struct Played {
  std::vector<std::string> sections;
  std::vector<std::vector<int>> perSection;  // coins, targets, obstacles; empty when never filled
  int32_t seed = 0;
};

// One race of `level` by the bot, from a fresh save, as `downslide --seed S --level N` plays it.
Played Play(int64_t level, int32_t seed) {
  Played out;
  eng::testing::TempDir dir;
  RegisterGameTypes();
  eng::World world(eng::WorldConfig{.dataDir = dir.str(), .headless = true, .seed = static_cast<uint32_t>(seed)});
  auto& input = world.GetOrAddSystem<eng::InputSystem>();
  eng::Screen::SetResolution(1080, 1920);
  LoadGameContent(world);
  std::string why;
  GameScene scene = LoadGameScene("scenes/game", why);
  EXPECT_TRUE(scene.core && scene.app) << why;
  if (!scene.core || !scene.app) return out;
  StartOnLevel(world, scene, level);
  RaceBot* bot = AddAutoplayBot(input, scene);
  bool done = false;
  bot->onRaceReport = [&](const RaceReport&) { done = true; };
  for (int frame = 0; frame < 60 * 120 && !done; ++frame) world.Tick(1.0f / 60.0f);
  EXPECT_TRUE(done) << "the race did not end";
  LevelBuilderMultipleSections& b = *scene.core->levelBuilder;
  out.seed = scene.core->currentSeed;
  for (size_t k = 0; k < b.sectionInstances.size(); ++k) {
    out.sections.push_back(b.currentLevelPrefabs[k]->name());
    Section* s = b.sectionInstances[k].get();
    if (!s->collectibleIsGenerate()) {
      out.perSection.emplace_back();
      continue;
    }
    // Shown within the section, whether the section is still shown or already hidden behind
    // the rider; a target the rider broke is still the section's.
    auto shown = [s](eng::GameObject& go, bool self) {
      if (!self) return false;
      for (eng::Transform* t = go.transform().parent(); t && t != &s->transform(); t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
      return true;
    };
    int coins = 0, obstacles = 0, targets = 0;
    for (auto* slot : s->gameObject().GetComponentsInChildren<TrackObjectSlot>(true))
      if (shown(slot->gameObject(), slot->gameObject().activeSelf()))
        coins += slot->kind == "coin", obstacles += slot->kind == "obstacle";
    for (auto* t : s->gameObject().GetComponentsInChildren<SampleTarget>(true))
      targets += shown(t->gameObject(), t->gameObject().activeSelf() || t->broken());
    out.perSection.push_back({coins, targets, obstacles});
  }
  return out;
}

struct PreviewIsPlayed : ::testing::TestWithParam<int> {};

TEST_P(PreviewIsPlayed, SameSectionsCoinsTargetsAndObstaclesFor5Seeds) {
  const int first = GetParam() * 5 + 1;
  for (int32_t seed = first; seed < first + 5; ++seed) {
    const int64_t level = 1 + (seed * 7) % 30;  // spread over the campaign
    SCOPED_TRACE("level " + std::to_string(level) + ", game seed " + std::to_string(seed));
    LevelPreview preview;
    preview.firstLevel = preview.lastLevel = level;
    preview.seed = seed;
    bool ok = false;
    const nlohmann::json summary = preview.Run(ok);
    ASSERT_TRUE(ok);
    const Played played = Play(level, seed);
    EXPECT_EQ(summary["level"], level);
    EXPECT_EQ(summary["seed"], played.seed) << "the level's own seed";
    ASSERT_EQ(summary["sections"].get<std::vector<std::string>>(), played.sections);
    int compared = 0;
    for (size_t k = 0; k < played.perSection.size(); ++k) {
      if (played.perSection[k].empty()) continue;  // the race ended before it came in reach
      EXPECT_EQ(summary["perSection"][k].get<std::vector<int>>(), played.perSection[k]) << played.sections[k];
      ++compared;
    }
    EXPECT_GE(compared, 4);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PreviewIsPlayed, ::testing::Range(0, 4), [](const ::testing::TestParamInfo<int>& i) {
  return "From" + std::to_string(i.param * 5 + 1);
});

}  // namespace
