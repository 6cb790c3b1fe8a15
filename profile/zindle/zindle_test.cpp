/*
 * These tests run the session log, the ad and cohort front with its publisher SDK replaced by a
 * recorder, and the score conversion. Tests that need the engine build a world over the fixture's
 * temporary directory, install the recorder, then call Launch, in that order. Results are read
 * back from callbacks, the recorder's event list, captured log lines and the files on disk.
 */
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "engine/core/core.h"
#include "engine/core/prefs.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform_services.h"
#include "engine/serial/asset_registry.h"
#include "engine/testing/temp_dir.h"
#include "profile/zindle/analytics_log.h"
#include "profile/zindle/meta_zindle.h"
#include "profile/zindle/publisher_sdk_service.h"
#include "profile/zindle/recording_publisher_sdk.h"
#include "profile/zindle/zindle_adapter.h"
#include "toolkit/abtests/ab_features_controller.h"
#include "toolkit/abtests/toolkit_ab_cohort_provider.h"
#include "toolkit/ads/ads_controller.h"
#include "toolkit/ads/fake_ads_provider.h"
#include "toolkit/ads/fake_video_ad_builder.h"
#include "toolkit/ads/ui_fake_video_ad.h"

namespace {

using Ovix::MoxaToolkit::SeededRandom;
using Ovix::MoxaToolkit::ABTests::ABCohortsDef;
using Ovix::MoxaToolkit::ABTests::ABFeaturesController;
using Ovix::MoxaToolkit::ABTests::ABFeaturesDef;
using Ovix::MoxaToolkit::ABTests::ToolkitABCohortProvider;
using Json = nlohmann::json;

// The directory and the cohort definition belong to the fixture while worlds are locals of the
// test bodies, so two worlds in one test share saved data, as two launches of the game would.
class ZindleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Debug::SetStderrEnabled(false);
    cohorts->cohortPercentageChance = 0.5f;
    // "Control" is not listed here, yet GetAbTests is expected to report it ahead of "A".
    cohorts->cohorts = {"A"};
  }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // One launch of the game's SDK objects over the data directory.
  MetaZindle* Launch(eng::World& world, int32_t seed = 1) {
    (void)world;
    auto* go = eng::GameObject::Create("Zindle");
    // The object stays inactive while its fields are wired, so activation finds the definition and
    // the provider in place.
    go->SetActive(false);
    provider = go->AddComponent<ToolkitABCohortProvider>();
    provider->cohortsDef = cohorts.get();
    auto* meta = go->AddComponent<MetaZindle>();
    meta->cohortProvider = provider;
    go->SetActive(true);
    // Seeded after activation and before the caller asks for a cohort, so the draw follows from
    // the seed.
    provider->random = SeededRandom(seed);
    return meta;
  }

  eng::testing::TempDir data;
  std::unique_ptr<ABCohortsDef> cohorts = eng::AssetRegistry::Create<ABCohortsDef>();
  // Null until Launch sets it. Tests hand it to their features controller, so the cohort set
  // through the launched object decides the switches.
  ToolkitABCohortProvider* provider = nullptr;
};

TEST_F(ZindleTest, TheSessionFileRotatesAtOneMebibyteWithoutLosingALine) {
  const std::string payload(999, 'x');  // 1000 bytes a line with its newline
  AnalyticsLog log(data.str());
  const int n = 2 * 1049 + 5;  // 1048 lines fit in a file: two rotations
  for (int i = 0; i < n; ++i) ASSERT_TRUE(log.Append(payload));
  const auto current = std::filesystem::file_size(log.path());
  const auto rotated = std::filesystem::file_size(log.rotatedPath());
  EXPECT_LE(current, AnalyticsLog::kMaxBytes);
  EXPECT_LE(rotated, AnalyticsLog::kMaxBytes);
  EXPECT_EQ(rotated, 1048u * 1000u) << "the older file is full";
  // (7,000 + 1,048,000) / 1000 gives 1055 lines on disk; the 1048 added back are those of the
  // first file, which the second rotation replaced.
  EXPECT_EQ((current + rotated) / 1000 + 1048, static_cast<uintmax_t>(n)) << "only the oldest file is dropped";

  // A write that fails is reported once, and the next good write works again.
  eng::LogCapture capture;
  // Two levels of this path do not exist, and Append is expected to fail rather than create them.
  AnalyticsLog broken((data.path() / "missing" / "dir").string());
  EXPECT_FALSE(broken.Append("{}"));
  EXPECT_FALSE(broken.Append("{}"));
  EXPECT_EQ(capture.CountContaining("Cannot open"), 1);
}

TEST_F(ZindleTest, TheSessionFileIsPrivateAndNeverALinkAFifoOrADirectory) {
  namespace fs = std::filesystem;
  AnalyticsLog log(data.str());
  ASSERT_TRUE(log.Append("{}"));
  EXPECT_EQ(fs::status(log.path()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // The path must be free, because each case below plants its own object there.
  fs::remove(log.path());

  const fs::path victim = data.path() / "victim";
  std::ofstream(victim) << "precious\n";
  struct Case {
    const char* what;
    std::function<void()> plant;
  } cases[] = {
      {"a symlink", [&] { fs::create_symlink(victim, log.path()); }},
      {"a FIFO", [&] { ASSERT_EQ(mkfifo(log.path().c_str(), 0600), 0); }},
      {"a directory", [&] { fs::create_directory(log.path()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant();
    eng::LogCapture capture;
    // A new log for each case: a failure is reported once per log, so reusing one would leave the
    // later cases without their message.
    AnalyticsLog planted(data.str());
    EXPECT_FALSE(planted.Append("{\"event\": 1}"));  // returns at once: a FIFO does not block it
    EXPECT_EQ(capture.CountContaining("Cannot open " + log.path()), 1);
    // Removing a symlink deletes the link and not its target, so the victim survives for the check
    // after the loop.
    fs::remove(log.path());
  }
  // Had the symlink been followed, the event line would now stand in or after the victim's text.
  std::ifstream in(victim);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "precious\n");
}

TEST_F(ZindleTest, AdsAnswerAtOnceAsTheSdkCanServeThem) {
  eng::World world(eng::WorldConfig{.dataDir = data.str()});
  // The recorder has to be in place before Launch, since launching initialises the social SDK and
  // the check below reads that from the recorder.
  auto& sdk = PublisherSdk::Install<RecordingPublisherSdk>();
  MetaZindle* meta = Launch(world);
  EXPECT_TRUE(sdk.socialInitialized);
  EXPECT_EQ(MetaZindle::Instance(), meta);

  int calls = 0;
  // Starts as the opposite of the expected answer, so a callback that never runs fails the check;
  // the GDPR flag below does the same.
  bool completed = true;
  meta->ShowRewardedVideo([&](bool done) { ++calls, completed = done; }, "free_upgrade");
  EXPECT_EQ(calls, 1) << "answered before returning";
  EXPECT_FALSE(completed);
  int interstitials = 0;
  meta->ShowInterstitial([&] { ++interstitials; });
  EXPECT_EQ(interstitials, 1);
  bool applies = true;
  meta->RequestGdprApplicability([&](bool a) { applies = a; });
  EXPECT_FALSE(applies);
  // Of these four calls, the banner and cross-promotion requests leave an ad event; hiding the
  // promotion and showing the GDPR banner leave none.
  meta->ShowBanner();
  meta->ShowCrossPromo();
  meta->HideCrossPromo();
  meta->ShowGDPRBanner();
  eng::LogCapture log;
  meta->ShowGDPRSettings();
  EXPECT_TRUE(log.Contains("ZindleAdapter : Trying to show GDPR settings is not supported."));

  // Other kinds of event may be recorded too, so the ad events are picked out and flattened to
  // "format:outcome" in the order of the requests.
  std::vector<std::string> ads;
  for (const auto& e : sdk.events)
    if (e["event"] == "ad") ads.push_back(e["format"].get<std::string>() + ":" + e["outcome"].get<std::string>());
  EXPECT_EQ(ads, (std::vector<std::string>{"rewarded:not_completed", "interstitial:completed", "banner:not_shown",
                                           "cross_promo:not_shown"}));

  // Rewarded videos are offered only where the A/B switch is on.
  EXPECT_FALSE(meta->IsRewardedVideoAvailable()) << "no features controller";
  auto features = eng::AssetRegistry::Create<ABFeaturesDef>();
  // The switch is off by default and on for cohort A; Control has no entry of its own and so takes
  // the default.
  features->features = {{"Ads_Rewarded", false, {{"A", true}}}};
  auto* switches = eng::GameObject::Create("Features")->AddComponent<ABFeaturesController>();
  switches->cohortProvider = provider;
  switches->def = features.get();
  meta->SetPlayerCohort("Control");
  EXPECT_FALSE(meta->IsRewardedVideoAvailable());
  meta->SetPlayerCohort("A");
  // An answer was already read under Control, so the cache is cleared before asking again for the
  // new cohort.
  switches->ClearCache();
  EXPECT_TRUE(meta->IsRewardedVideoAvailable());
}

TEST_F(ZindleTest, TheCohortIsKeptInTheKeyValueStoreAcrossLaunches) {
  std::string first;
  {
    // The block ends this world before the next launch, which then starts with a new world over
    // the same directory.
    eng::World world(eng::WorldConfig{.dataDir = data.str()});
    PublisherSdk::Install<RecordingPublisherSdk>();
    MetaZindle* meta = Launch(world, 11);
    EXPECT_EQ(meta->GetAbTests(), (std::vector<std::string>{"Control", "A"}));
    first = meta->GetPlayerCohort();
    ASSERT_FALSE(first.empty()) << "seed 11 draws a cohort";
    // The key is spelled out instead of taken from the adapter's constant: changing the constant
    // would orphan cohorts already saved, and this check would fail.
    EXPECT_EQ(eng::Prefs::GetString("Ovix_ZindleAdapter_Current_Cohort"), first);
  }
  eng::World world(eng::WorldConfig{.dataDir = data.str()});
  PublisherSdk::Install<RecordingPublisherSdk>();
  eng::LogCapture log;
  // Another seed is used, but with so few cohorts a fresh draw could still match by chance; the
  // missing log line is what proves there was no draw.
  MetaZindle* meta = Launch(world, 12);
  EXPECT_EQ(meta->GetPlayerCohort(), first);
  EXPECT_FALSE(log.Contains("Draw cohort result")) << "a saved cohort is not drawn again";

  // A data reset: no cohort, then the store is wiped; the next request draws afresh.
  meta->SetPlayerCohort(std::nullopt);
  eng::Prefs::DeleteAll();
  log.Clear();
  // The result is ignored because a draw may yield no cohort; the log line alone shows that one
  // took place.
  meta->GetPlayerCohort();
  EXPECT_TRUE(log.Contains("Draw cohort result"));
}

TEST_F(ZindleTest, TheAnalyticsScoreIsTheWholePartOfTheScore) {
  // Fractions go toward zero, so -3.7 gives -3 and not -4. Converting a float outside the int32_t
  // range is undefined in C++, hence the saturated limits, and NaN gives 0.
  const std::pair<float, int32_t> cases[] = {{1234.0f, 1234},    {12.9f, 12},         {-3.7f, -3},
                                             {1e20f, INT32_MAX}, {-1e20f, INT32_MIN}, {NAN, 0}};
  for (auto [score, whole] : cases) EXPECT_EQ(ZindleAdapter::WholeScore(score), whole) << score;
}

}  // namespace

// With an ad front that has a placeholder ready, a rewarded video is really shown: the answer
// comes when it is watched to the end (completed) or skipped (not completed), once.
TEST_F(ZindleTest, ARewardedVideoOnThePlaceholderCompletesOnlyWhenWatchedToTheEnd) {
  using namespace Ovix::MoxaToolkit::Ads;
  eng::World world(eng::WorldConfig{.dataDir = data.str()});
  auto& sdk = PublisherSdk::Install<RecordingPublisherSdk>();
  MetaZindle* meta = Launch(world);
  auto features = eng::AssetRegistry::Create<ABFeaturesDef>();
  // The reverse of a switch that is off by default: on for everyone except cohort A.
  features->features = {{"Ads_Rewarded", true, {{"A", false}}}};
  auto* switches = eng::GameObject::Create("Features")->AddComponent<ABFeaturesController>();
  switches->cohortProvider = provider;
  switches->def = features.get();
  // Set explicitly, so that no random draw decides whether the switch is on.
  meta->SetPlayerCohort("Control");

  auto* adsGo = eng::GameObject::Create("Ads");
  auto* front = adsGo->AddComponent<AdsController>();
  auto* fake = adsGo->AddComponent<FakeAdsProvider>();
  front->provider = fake;
  meta->ads = front;
  // The switch is on and the front has a provider, but availability also needs an ad object to
  // show.
  EXPECT_FALSE(meta->IsRewardedVideoAvailable()) << "no placeholder to show";
  // Without autoClose, reaching the two seconds does not end the ad; Finish plays the part of the
  // player's tap.
  UIFakeVideoAd* ad = BuildFakeVideoAd({.duration = 2, .canSkip = true, .autoClose = false});
  fake->fakeRewardedVideoAdObj = ad;
  EXPECT_TRUE(meta->IsRewardedVideoAvailable());

  std::vector<bool> answers;
  meta->ShowRewardedVideo([&](bool done) { answers.push_back(done); });
  EXPECT_TRUE(answers.empty()) << "waits for the player";
  EXPECT_TRUE(ad->gameObject().activeSelf());
  // 150 frames at 1/60 s are 2.5 s.
  for (int i = 0; i < 150; ++i) world.Tick(1.0f / 60);  // past its two seconds
  EXPECT_TRUE(answers.empty()) << "the close button waits for a tap";
  ad->Finish();
  // The repeated Finish must not answer again, which the final list of exactly two answers
  // confirms.
  ad->Finish();
  meta->ShowRewardedVideo([&](bool done) { answers.push_back(done); });
  // One frame is far short of two seconds, so the skip counts as not completed.
  world.Tick(1.0f / 60);
  ad->Skip();
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_FALSE(ad->gameObject().activeSelf());

  // The cohort without rewarded videos is never offered one.
  meta->SetPlayerCohort("A");
  switches->ClearCache();
  EXPECT_FALSE(meta->IsRewardedVideoAvailable());

  std::vector<std::string> outcomes;
  for (const auto& e : sdk.events)
    if (e["event"] == "ad") outcomes.push_back(e["outcome"].get<std::string>());
  // Two showings give two events; asking whether a video is available records none.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"completed", "skipped"}));
}
