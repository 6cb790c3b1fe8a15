/*
 * Pins down how a player's A/B cohort is drawn, saved and turned into feature switches. The
 * fixture's string stands in for saved data, and each launch adds a new provider wired to it, so
 * that string is what carries a cohort from one launch to the next. The static draw functions are
 * checked first, then the provider that holds their result, then the features controller, which
 * asks the provider for the cohort and caches its own answers. Log lines serve as the evidence of
 * how often a draw or a read took place.
 */
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/serial/asset_registry.h"
#include "toolkit/abtests/ab_features.h"
#include "toolkit/abtests/ab_features_controller.h"
#include "toolkit/abtests/toolkit_ab_cohort_provider.h"

namespace {

using namespace Ovix::MoxaToolkit;
using namespace Ovix::MoxaToolkit::ABTests;

// The chance applies to each cohort, Control included. At the default 0.25, Control, A and B take
// three quarters of the draws and the last quarter gets no cohort.
std::unique_ptr<ABCohortsDef> TwoCohorts(float chance = 0.25f) {
  auto def = eng::AssetRegistry::Create<ABCohortsDef>();
  def->cohortPercentageChance = chance;
  def->cohorts = {"A", "B"};
  return def;
}

class ABTestsTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Debug::SetStderrEnabled(false); }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // A provider over an in-memory store, as one launch of the game would make it.
  ToolkitABCohortProvider* Launch(int32_t seed) {
    // Earlier providers stay in the world, so a second launch is a new component with an empty
    // currentCohort, not a reset of the first.
    auto* p = eng::GameObject::Create("Cohorts")->AddComponent<ToolkitABCohortProvider>();
    p->cohortsDef = def.get();
    p->random = SeededRandom(seed);
    p->Setup([this] { return store; }, [this](const std::string& c) { store = c; });
    return p;
  }

  eng::World world;
  std::unique_ptr<ABCohortsDef> def = TwoCohorts();
  std::string store;
};

TEST_F(ABTestsTest, ADrawWalksTheRunningSumOfChances) {
  // The sums are 0.25, 0.5 and 0.75, and a draw equal to a sum belongs to the cohort that reaches
  // it: 0.5 gives A, 0.6 passes on to B, 0.9 is beyond them all.
  const std::pair<double, const char*> cases[] = {
      {0.0, "Control"}, {0.1, "Control"}, {0.25, "Control"}, {0.3, "A"},  {0.5, "A"},
      {0.6, "B"},       {0.75, "B"},      {0.9, ""},         {0.999, ""},
  };
  for (auto [r, expected] : cases) EXPECT_EQ(ToolkitABCohortProvider::CohortForDraw(r, def.get()), expected) << r;
  EXPECT_EQ(ToolkitABCohortProvider::CohortForDraw(0.1, nullptr), "") << "no definition, no cohort";
  EXPECT_EQ(ToolkitABCohortProvider::GetAvailableCohorts(def.get()), (std::vector<std::string>{"Control", "A", "B"}));
  EXPECT_EQ(ToolkitABCohortProvider::GetAvailableCohorts(nullptr), (std::vector<std::string>{"Control"}));
}

TEST_F(ABTestsTest, SeededDrawsRepeatAndFollowTheChances) {
  SeededRandom a(1234), b(1234);
  std::map<std::string, int> counts;
  // With 20000 draws the standard deviation of a 0.25 share is about 0.003, so the 0.015 tolerance
  // is nearly five of them.
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    const std::string drawn = ToolkitABCohortProvider::DrawRandomCohort(a, def.get());
    ASSERT_EQ(drawn, ToolkitABCohortProvider::DrawRandomCohort(b, def.get())) << "draw " << i;
    ++counts[drawn];
  }
  for (const char* cohort : {"Control", "A", "B", ""}) EXPECT_NEAR(counts[cohort] / double(n), 0.25, 0.015) << cohort;
  eng::LogCapture log;
  SeededRandom c(7);
  const std::string drawn = ToolkitABCohortProvider::DrawRandomCohort(c, def.get());
  EXPECT_TRUE(log.Contains("Draw cohort result : " + drawn));
}

TEST_F(ABTestsTest, TheCohortIsDrawnOnceAndKeptAcrossLaunches) {
  eng::LogCapture log;
  std::string first = Launch(99)->GetPlayerCohort();
  // Seed 99's first draw lands in a cohort (not the "none" quarter), which is what this case needs.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(store, first);
  EXPECT_EQ(log.CountContaining("Draw cohort result : "), 1);
  EXPECT_TRUE(log.Contains("New cohort " + first + " set"));

  log.Clear();
  // The different seed does not matter here: the saved cohort is found before a draw is needed.
  ToolkitABCohortProvider* next = Launch(5);
  EXPECT_EQ(next->GetPlayerCohort(), first);
  EXPECT_EQ(next->GetPlayerCohort(), first);
  EXPECT_EQ(log.CountContaining("Draw cohort result : "), 0) << "a saved cohort is not drawn again";
  EXPECT_EQ(log.CountContaining("Saved cohort was : " + first), 1) << "read once, then held";

  // A data reset forgets the cohort: the next request draws again.
  next->SetPlayerCohort(std::nullopt);
  // Forgetting goes through the save delegate as an empty string, which the next request reads as
  // nothing saved.
  EXPECT_EQ(store, "");
  log.Clear();
  next->GetPlayerCohort();
  EXPECT_EQ(log.CountContaining("Draw cohort result : "), 1);
}

TEST_F(ABTestsTest, ADrawOfNoCohortIsHeldForTheSessionAndRetriedNextLaunch) {
  def->cohortPercentageChance = 0;  // every draw misses
  ToolkitABCohortProvider* p = Launch(3);
  eng::LogCapture log;
  EXPECT_EQ(p->GetPlayerCohort(), "");
  EXPECT_EQ(p->GetPlayerCohort(), "");
  // An empty cohort still counts as resolved: currentCohort then holds "" instead of no value, so
  // the second request does not draw.
  EXPECT_EQ(log.CountContaining("Draw cohort result : "), 1);
  def->cohortPercentageChance = 1;
  // Control's sum is now 1, which every r in [0, 1) stays under. The empty store makes the new
  // provider draw although the seed is the same.
  EXPECT_EQ(Launch(3)->GetPlayerCohort(), "Control");
}

TEST_F(ABTestsTest, WithoutSetupTheProviderReportsAndAnswersEmpty) {
  auto* p = eng::GameObject::Create("P")->AddComponent<ToolkitABCohortProvider>();
  eng::LogCapture log;
  EXPECT_EQ(p->GetPlayerCohort(), "");
  EXPECT_TRUE(log.Contains("Please call setup of ToolkitABCohortProvider with a valid getSavedCohortDelegate"));
  p->SetPlayerCohort("A");
  EXPECT_TRUE(log.Contains("Please call setup of ToolkitABCohortProvider with a valid set saveCohortDelegate"));
  // Without a save delegate the cohort is not kept in memory either.
  EXPECT_FALSE(p->currentCohort.has_value());
}

TEST_F(ABTestsTest, FeaturesResolvePerCohortAndStayCachedUntilCleared) {
  // Filling the store before the launch fixes the cohort without a draw.
  store = "B";
  ToolkitABCohortProvider* provider = Launch(1);
  auto features = eng::AssetRegistry::Create<ABFeaturesDef>();
  features->features = {
      {std::string(ABFeatures::Ads_Rewarded), true, {{"B", false}}},
      {std::string(ABFeatures::Ads_Banner), false, {{"A", true}, {"A", false}, {"A", true}}},
  };
  auto* c = eng::GameObject::Create("Features")->AddComponent<ABFeaturesController>();
  c->cohortProvider = provider;
  c->def = features.get();
  EXPECT_EQ(ABFeaturesController::Instance(), c);

  EXPECT_FALSE(c->IsFeatureActive("Not_Listed"));
  EXPECT_FALSE(c->IsFeatureActive(ABFeatures::Ads_Rewarded)) << "off for the modified cohort";
  EXPECT_FALSE(c->IsFeatureActive(ABFeatures::Ads_Banner));
  EXPECT_TRUE(c->CohortIs("B"));

  provider->SetPlayerCohort("A");
  // Changing the cohort in the provider does not reach the controller's cache, so B's answer
  // stands until ClearCache or an uncached lookup.
  EXPECT_FALSE(c->IsFeatureActive(ABFeatures::Ads_Rewarded)) << "cached";
  EXPECT_TRUE(c->IsFeatureActive(ABFeatures::Ads_Rewarded, false)) << "fresh lookup";
  c->ClearCache();
  EXPECT_TRUE(c->IsFeatureActive(ABFeatures::Ads_Rewarded)) << "on for other cohorts";
  EXPECT_TRUE(c->IsFeatureActive(ABFeatures::Ads_Banner)) << "the last modifier of the cohort wins";

  c->cohortProvider = nullptr;
  c->ClearCache();
  EXPECT_TRUE(c->IsFeatureActive(ABFeatures::Ads_Rewarded)) << "no provider: no cohort, the default";
}

}  // namespace
