/*
 * Plays the match events of one won and one lost race into AnalyticsController and checks what
 * reaches the session file. A real MetaZindle, CoreController and ScoreController run in a world
 * over a temporary directory with a manual clock, so the whole path from event to JSON line is
 * covered. The order of the lines is part of the check.
 */
#include "app/controller/analytics_controller.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/core/prefs.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform_services.h"
#include "engine/serial/asset_registry.h"
#include "engine/testing/temp_dir.h"
#include "match/core_controller.h"
#include "match/stars_manager.h"
#include "profile/zindle/analytics_log.h"
#include "profile/zindle/meta_zindle.h"
#include "profile/zindle/publisher_sdk_service.h"
#include "profile/zindle/recording_publisher_sdk.h"
#include "profile/zindle/zindle_adapter.h"
#include "race/camera/cam_controller.h"
#include "race/yields/score_controller.h"
#include "rider/skin/player_skin_def.h"
#include "toolkit/abtests/ab_features_controller.h"
#include "toolkit/abtests/toolkit_ab_cohort_provider.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/level_builder/static_decor.h"

namespace {

using Ovix::MoxaToolkit::SeededRandom;
using Ovix::MoxaToolkit::ABTests::ABCohortsDef;
using Ovix::MoxaToolkit::ABTests::ABFeaturesController;
using Ovix::MoxaToolkit::ABTests::ABFeaturesDef;
using Ovix::MoxaToolkit::ABTests::ToolkitABCohortProvider;
using Json = nlohmann::json;

// Parses each line as a JSON document of its own. A file that can't be opened gives an empty list,
// while a malformed or blank line throws from Json::parse.
std::vector<Json> ReadLines(const std::filesystem::path& file) {
  std::vector<Json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
  return out;
}

class AnalyticsControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Debug::SetStderrEnabled(false);
    cohorts->cohortPercentageChance = 0.5f;
    cohorts->cohorts = {"A"};
  }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // One launch of the game's SDK objects over the data directory.
  MetaZindle* Launch(eng::World& world, int32_t seed = 1) {
    (void)world;
    auto* go = eng::GameObject::Create("Zindle");
    // Kept inactive while the components are added, so both references are in place before the
    // object is activated.
    go->SetActive(false);
    provider = go->AddComponent<ToolkitABCohortProvider>();
    provider->cohortsDef = cohorts.get();
    auto* meta = go->AddComponent<MetaZindle>();
    meta->cohortProvider = provider;
    go->SetActive(true);
    // A fixed seed makes the draws taken from this generator repeatable.
    provider->random = SeededRandom(seed);
    return meta;
  }

  // Belongs to the fixture and so outlives the World, which is a local of the test body.
  eng::testing::TempDir data;
  std::unique_ptr<ABCohortsDef> cohorts = eng::AssetRegistry::Create<ABCohortsDef>();
  ToolkitABCohortProvider* provider = nullptr;
};

TEST_F(AnalyticsControllerTest, RacesAreWrittenToTheSessionFileAsGameAndProgressionLines) {
  eng::World world(eng::WorldConfig{.dataDir = data.str()});
  // Nothing advances this clock, so every line is expected to carry the same time.
  eng::PlatformServices::Of(world).InstallClock<eng::ManualClock>(*eng::TicksFromDateTime(2024, 5, 1, 12, 0, 0));
  MetaZindle* meta = Launch(world);
  auto* matchGo = eng::GameObject::Create("Match");
  auto* core = matchGo->AddComponent<CoreController>();
  auto* score = matchGo->AddComponent<ScoreController>();
  core->scoreController = score;
  auto* analytics = eng::GameObject::Create("Analytics")->AddComponent<AnalyticsController>();
  analytics->core = core;
  world.Run(1);  // Start subscribes

  meta->SetBuildVersion("0.1");
  core->onGameStarted.Invoke();
  // The score is added once and the events are invoked directly, so the lost race reports 1234 as
  // well.
  score->IncScore(1234);
  core->onGameWon.Invoke();
  core->onGameStarted.Invoke();
  core->onGameOver.Invoke();

  const auto lines = ReadLines(data.path() / "analytics.jsonl");
  const std::vector<Json> expected = {
      {{"event", "social_initialized"}},
      {{"event", "build_version"}, {"version", "0.1"}},
      {{"event", "game_started"}, {"level", "level_1"}},
      {{"event", "progression"}, {"status", "start"}, {"progression", "game"}},
      {{"event", "game_finished"}, {"levelComplete", true}, {"score", 1234.0}, {"level", "level_1"}},
      {{"event", "progression"}, {"status", "complete"}, {"progression", "game"}, {"score", 1234}},
      {{"event", "game_started"}, {"level", "level_1"}},
      {{"event", "progression"}, {"status", "start"}, {"progression", "game"}},
      {{"event", "game_finished"}, {"levelComplete", false}, {"score", 1234.0}, {"level", "level_1"}},
      {{"event", "progression"}, {"status", "fail"}, {"progression", "game"}, {"score", 1234}},
  };
  // Stops the test on a wrong count, since the loop below indexes both lists together.
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    Json line = lines[i];
    EXPECT_EQ(line["time"], "2024-05-01T12:00:00.000Z");
    // The time has been checked on its own, so the rest of the line can be compared as a whole.
    line.erase("time");
    EXPECT_EQ(line, expected[i]) << i;
  }
  // nlohmann::json treats 1234 and 1234.0 as equal, so the comparison above can't tell them apart;
  // the progression line's integer type needs its own check.
  EXPECT_TRUE(lines[5]["score"].is_number_integer());

  // Covers the steps from one digit to two and from two to three.
  for (auto [index, text] :
       std::vector<std::pair<int64_t, const char*>>{{0, "level_1"}, {9, "level_10"}, {99, "level_100"}})
    EXPECT_EQ(AnalyticsController::LevelText(index), text);
}

}  // namespace
