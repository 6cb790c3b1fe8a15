/*
 * Checks the idle income from saved stamp to paid coins, by launching a small game on a temporary
 * data directory with a hand-driven clock. A test writes a save file or none, builds a Launch at a
 * chosen instant, moves the clock and calls the pause, quit and offer methods as the game would.
 * The Content and the directory belong to the fixture and outlive each Launch, which is how one
 * test can launch twice on the same record.
 */
#include "app/idle/idle_controller.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/controller/app_controller.h"
#include "app/controller/meta_def.h"
#include "engine/core/core.h"
#include "engine/platform/clock.h"
#include "engine/platform/date_time.h"
#include "engine/platform/platform_services.h"
#include "engine/serial/asset_registry.h"
#include "engine/testing/temp_dir.h"
#include "match/core_controller.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/upgrades/upgradable_controller.h"
#include "profile/zindle/i_zindle.h"
#include "profile/zindle/publisher_sdk_service.h"
#include "profile/zindle/recording_publisher_sdk.h"

namespace {

// A fixed start instant lets the tests compare stamps exactly, with no tolerance.
const int64_t kT0 = *eng::TicksFromDateTime(2026, 6, 1, 12, 0, 0);
constexpr int64_t kHour = eng::kTicksPerHour;

// The ad door, answering every rewarded video as told.
class ScriptedZindle : public IZindle {
 public:
  bool completes = true;
  int videos = 0;
  std::vector<std::string> GetAbTests() override { return {}; }
  std::string GetPlayerCohort() override { return "Control"; }
  void SetPlayerCohort(const std::optional<std::string>&) override {}
  bool IsRewardedVideoAvailable() override { return true; }
  // The answer comes before the call returns, so a test can check the result on its next line.
  void ShowRewardedVideo(const std::function<void(bool)>& cb, const std::optional<std::string>&) override {
    ++videos;
    if (cb) cb(completes);
  }
  void ShowInterstitial(const std::function<void()>& cb) override { cb(); }
  void OnGameStarted(const std::string&, const ZindleProperties*) override {}
  void OnGameFinished(bool, float, const std::string&, const ZindleProperties*) override {}
  void RequestGdprApplicability(const std::function<void(bool)>& cb) override { cb(false); }
  void ShowGDPRSettings() override {}
  void ShowGDPRBanner() override {}
  void ShowBanner() override {}
  void ShowCrossPromo() override {}
  void HideCrossPromo() override {}
};

// The definitions every launch shares: the income statistic (x1 at level 0, x2 at level 1) and
// an idle income of 60 coins an hour per unit of it, from 10 minutes to 8 hours away.
struct Content {
  Content() {
    income->typeId = "income";
    income->listStats.push_back({.name = "income", .levels = {1, 2}});
    // The definitions refer to the statistic that this Content owns, so the Content has to outlive
    // the launches that use it.
    upgrades->listStatsFixe = {income.get()};
    // upgradableFloatTypeId is left at its default, "income", which has to match the typeId above
    // for the hourly rate to be found.
    meta->idleConf = IdleConf{.minIdleDurationSeconds = 600,
                              .maxIdleDurationSeconds = 8 * 3600,
                              .rewardedVideoMultiplier = 3,
                              .coinsPerHourPerIncome = 60};
  }
  std::unique_ptr<UpgradableStat> income = eng::AssetRegistry::Create<UpgradableStat>();
  std::unique_ptr<UpgradableDef> upgrades = eng::AssetRegistry::Create<UpgradableDef>();
  std::unique_ptr<MetaDef> meta = eng::AssetRegistry::Create<MetaDef>();
};

// One launch on a data directory at a given wall-clock instant.
struct Launch {
  Launch(const std::filesystem::path& dir, Content& c, int64_t now)
      : world(std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dir.string(), .seed = 3})) {
    PublisherSdk::Install<RecordingPublisherSdk>();
    // Installed before the scene is built, so that the start-up check of the stamp already reads
    // this clock and not the real one.
    clock = &eng::PlatformServices::Of(*world).InstallClock<eng::ManualClock>(now);
    auto* root = eng::GameObject::Create("Game");
    // The scene is put together while inactive, so the links and the data path are in place when
    // the controllers start. The tests read the idle state right after construction, so InitIdle
    // has to have run by the end of the activation below.
    root->SetActive(false);
    saved = root->AddComponent<SavedDataController>();
    saved->dataPath = "save.json";
    auto* up = root->AddComponent<UpgradableController>();
    up->def = c.upgrades.get();
    up->savedDataController = saved;
    inventory = root->AddComponent<AppInventoryController>();
    inventory->savedDataController = saved;
    auto* appGo = eng::GameObject::Create("App", &root->transform());
    app = appGo->AddComponent<AppController>();
    idle = eng::GameObject::Create("Idle", &root->transform())->AddComponent<IdleController>();
    idle->appController = app;
    // Set directly, this takes precedence over the application's ad door and the MetaZindle
    // instance.
    idle->zindle = &zindle;
    app->savedDataController = saved;
    app->upgradableController = up;
    app->appInventoryController = inventory;
    app->metaDef = c.meta.get();
    app->idleController = idle;
    root->SetActive(true);
  }
  ~Launch() { world->Tick(1.0f / 60); }  // the record reaches the disk

  int64_t Stamp() { return saved->SavedData().lastIdleGetTime; }
  int64_t Coins() { return inventory->GetCurrencies(); }

  std::unique_ptr<eng::World> world;
  eng::ManualClock* clock = nullptr;
  SavedDataController* saved = nullptr;
  AppInventoryController* inventory = nullptr;
  AppController* app = nullptr;
  IdleController* idle = nullptr;
  // Declared after the world, so destroyed before it: nothing in the scene may call the ad door
  // while the world is torn down.
  ScriptedZindle zindle;
};

struct IdleTest : ::testing::Test {
  // Some tests provoke warnings on purpose; LogCapture still counts them with stderr off.
  void SetUp() override { eng::Debug::SetStderrEnabled(false); }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // A record saved with this stamp and 500 coins.
  void Saved(int64_t stamp) {
    // The file name has to match the dataPath set in Launch, or the game would start on a fresh
    // record.
    std::ofstream(dir.path() / "save.json")
        << R"({"inventory":{"keys":[{"type":0,"id":""}],"values":[500]},"lastIdleGetTime":)" << stamp << "}";
  }

  eng::testing::TempDir dir;
  Content content;
};

// No save file is written, so the stamp is 0: RepairStamp sets it to now without a warning, and
// the time away is 0.
TEST_F(IdleTest, AFreshRecordStartsTheClockAndOffersNothing) {
  eng::LogCapture log;
  Launch game(dir.path(), content, kT0);
  EXPECT_FALSE(game.idle->ShouldGiveIdleRewards());
  EXPECT_EQ(game.Stamp(), kT0);
  EXPECT_EQ(log.CountContaining("lastIdleGetTime"), 0) << "a record never stamped is not a fault";
}

// Time away at launch, and what it is offered at 60 coins an hour.
TEST_F(IdleTest, TheOfferCountsTheTimeAwayBetweenTheMinimumAndTheMaximum) {
  // The rate is 60 coins an hour, so five minutes are 300 / 3600 * 60 = 5 coins. CurrentIdleIncome
  // does not look at the minimum, which is why that row has coins but no offer. Exactly 600
  // seconds passes, as the comparison is >=. Twenty hours count as 8, giving 480.
  struct Case {
    const char* what;
    int64_t away;
    bool offered;
    int64_t coins;
  } cases[] = {
      {"five minutes: worth 5, under the minimum", 5 * eng::kTicksPerMinute, false, 5},
      {"just the minimum", 10 * eng::kTicksPerMinute, true, 10},
      {"two hours", 2 * kHour, true, 120},
      {"twenty hours: capped at eight", 20 * kHour, true, 480},
      {"a clock set a year forward: capped", 365 * 24 * kHour, true, 480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case overwrites the file that the previous launch left behind when it was destroyed at
    // the end of its turn.
    Saved(kT0 - c.away);
    Launch game(dir.path(), content, kT0);
    EXPECT_EQ(game.idle->ShouldGiveIdleRewards(), c.offered);
    EXPECT_EQ(game.idle->CurrentIdleIncome(), c.coins);
    EXPECT_EQ(game.Stamp(), kT0 - c.away) << "a sound stamp is left as it is";
  }
}

// Stamps the clock cannot have written: no offer, never a negative or huge amount; the stamp is
// replaced by now with one warning, and the rest of the record is kept.
TEST_F(IdleTest, AStampInTheFutureOrOutOfRangeOffersNothingAndRestartsFromNow) {
  // A day ahead fails the comparison with now, and 1969 fails the lower bound; either way
  // RepairStamp logs once. The negative stamp is already replaced when the record is loaded, so no
  // idle warning is expected for it.
  struct Case {
    const char* what;
    int64_t stamp;
  } cases[] = {
      {"the clock was set back a day", kT0 + 24 * kHour},
      {"the year 3000", *eng::TicksFromDateTime(3000, 1, 1)},
      {"before 1970", *eng::TicksFromDateTime(1969, 7, 20)},
      {"negative", -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Saved(c.stamp);
    eng::LogCapture log;
    Launch game(dir.path(), content, kT0);
    EXPECT_FALSE(game.idle->ShouldGiveIdleRewards());
    EXPECT_EQ(game.idle->CurrentIdleIncome(), 0);
    EXPECT_EQ(game.Stamp(), kT0);
    EXPECT_EQ(game.Coins(), 500) << "nothing else is lost";
    EXPECT_EQ(log.CountContaining("Idle income: lastIdleGetTime"), c.stamp < 0 ? 0 : 1)
        << "a negative stamp is repaired on load";
    // From now on it counts normally.
    game.idle->OnApplicationPause(true);
    // The pause came at the very instant of the repaired stamp, under the one-minute threshold, so
    // nothing was written and the hour still counts from kT0: 60 coins.
    game.clock->AdvanceTicks(kHour);
    game.idle->OnApplicationPause(false);
    EXPECT_TRUE(game.idle->ShouldGiveIdleRewards());
    EXPECT_EQ(game.idle->CurrentIdleIncome(), 60);
  }
}

TEST_F(IdleTest, GoingToTheBackgroundStampsAndComingBackOffersOnceTheMinimumIsDone) {
  Launch game(dir.path(), content, kT0);
  // Three hours pass with no pause, so the stamp is still kT0 when the pause below moves it.
  game.clock->AdvanceTicks(3 * kHour);  // playing is not being away
  game.idle->OnApplicationPause(true);
  EXPECT_EQ(game.Stamp(), kT0 + 3 * kHour);
  game.clock->AdvanceTicks(5 * eng::kTicksPerMinute);
  game.idle->OnApplicationPause(false);
  // Reads the flag itself: 300 seconds are under the minimum of 600, so coming back must not raise
  // it.
  EXPECT_FALSE(game.idle->shouldGiveRewards) << "five minutes away";
  game.idle->OnApplicationPause(true);
  game.clock->AdvanceTicks(kHour);
  game.idle->OnApplicationPause(false);
  EXPECT_TRUE(game.idle->ShouldGiveIdleRewards());
  EXPECT_EQ(game.idle->CurrentIdleIncome(), 60);
  // Quitting counts as going away too.
  game.clock->AdvanceTicks(kHour);
  // An offer is due but was never frozen with GetPendingIdleRewards, so hasPending is false and
  // quitting moves the stamp: 3 h + 5 min + 1 h + 1 h after kT0.
  game.idle->OnApplicationQuit();
  EXPECT_EQ(game.Stamp(), kT0 + 5 * kHour + 5 * eng::kTicksPerMinute);
}

TEST_F(IdleTest, AnOfferIsMultipliedOnceAndPaidOnceFromTheInstantItWasMade) {
  Saved(kT0 - 2 * kHour);
  Launch game(dir.path(), content, kT0);
  ASSERT_TRUE(game.idle->ShouldGiveIdleRewards());
  // Two hours at 60 an hour. This call also freezes kT0 as the instant the stamp will move to on
  // payment.
  EXPECT_EQ(game.idle->GetPendingIdleRewards(), 120);
  game.zindle.completes = false;
  bool answer = true;
  // No factor is given, so the configured multiplier of 3 would apply; the unfinished video leaves
  // the offer unmultiplied and open to another try.
  game.idle->MultiplyIdleRewards([&](bool ok) { answer = ok; });
  EXPECT_FALSE(answer);
  EXPECT_EQ(game.idle->pendingIdleRewards, 120) << "a video not watched multiplies nothing";
  game.zindle.completes = true;
  game.idle->MultiplyIdleRewards([&](bool ok) { answer = ok; });
  // This video completes too and the callback gets true, but rvApplied is already set, so the
  // amount stays 120 * 3 = 360 and not 1080.
  game.idle->MultiplyIdleRewards([&](bool ok) { answer = ok; });
  EXPECT_TRUE(answer);
  EXPECT_EQ(game.idle->pendingIdleRewards, 360) << "the factor applies once per offer";
  game.clock->AdvanceTicks(2 * eng::kTicksPerMinute);  // looking at the popup
  game.idle->ApplyPendingIdleRewards();
  // The first call cleared hasPending, so this one returns before paying.
  game.idle->ApplyPendingIdleRewards();
  EXPECT_EQ(game.Coins(), 500 + 360);
  EXPECT_EQ(game.Stamp(), kT0) << "the time on the popup counts towards the next offer";
  EXPECT_FALSE(game.idle->hasPending);
  // With nothing pending the callback gets false at once and no video is shown.
  game.idle->MultiplyIdleRewards([&](bool ok) { answer = ok; });
  EXPECT_FALSE(answer) << "no offer left to multiply";

  // A better income statistic pays more for the same time.
  game.idle->OnApplicationPause(true);
  // Level 1 has the value 2, so the rate becomes 2 * 60 = 120 an hour. The count is written
  // straight into the inventory, hence the explicit refresh of the levels on the next line.
  game.saved->SavedData().inventory.SetCount(SavedDataTUType(SavedDataTUCategory::UPGRADE, "income"), 1);
  game.app->upgradableController->UpdateCurrentLevelsHandler();
  game.clock->AdvanceTicks(kHour);
  EXPECT_EQ(game.idle->CurrentIdleIncome(), 120);
}

// The offer that was on screen when the game went away is not lost with it.
TEST_F(IdleTest, AnOfferLeftOnScreenIsOfferedAgainAtTheNextLaunch) {
  Saved(kT0 - 2 * kHour);
  {
    // The braces end this launch, so that its world is gone and its record written before the next
    // one starts.
    Launch game(dir.path(), content, kT0);
    EXPECT_EQ(game.idle->GetPendingIdleRewards(), 120);
    game.clock->AdvanceTicks(kHour);
    game.idle->OnApplicationPause(true);
    game.idle->OnApplicationQuit();
    // Both the pause and the quit leave the stamp alone while an offer is pending.
    EXPECT_EQ(game.Stamp(), kT0 - 2 * kHour);
  }
  Launch game(dir.path(), content, kT0 + 2 * kHour);
  EXPECT_TRUE(game.idle->ShouldGiveIdleRewards());
  // The pending amount itself is not carried over: the income is worked out again from the old
  // stamp, now four hours back, so 4 * 60 = 240.
  EXPECT_EQ(game.idle->CurrentIdleIncome(), 240);
}

}  // namespace
