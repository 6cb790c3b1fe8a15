/*
 * Checks the upgrade rules at three levels: the table arithmetic alone, a small game built by the
 * UpgradesTest fixture, and the shipped definitions loaded from content. The fixture's tests buy
 * through TryUpgrade and move time with Frames, which ticks the world and calls UpdateFreeUpgrade
 * by hand. Saves land in a temporary directory that outlives the world, so StartGame can be called
 * again to act as a restart. Free offers are tested with a fake video whose outcome each test
 * picks.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/serial/resources.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/temp_dir.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/upgrades/register_profile_upgrades.h"
#include "profile/upgrades/upgradable_active_at_level.h"
#include "profile/upgrades/upgradable_controller.h"
#include "profile/upgrades/upgradable_float_value.h"
#include "profile/upgrades/upgradable_stat_accessor.h"
#include "profile/zindle/meta_zindle.h"
#include "profile/zindle/publisher_sdk_service.h"
#include "profile/zindle/recording_publisher_sdk.h"

namespace {

SavedDataTUType Up(const std::string& id) { return SavedDataTUType(SavedDataTUCategory::UPGRADE, id); }

std::unique_ptr<UpgradableStat> Stat(std::string id, std::vector<int32_t> costs, std::vector<int32_t> values,
                                     int32_t maxLevel = -1) {
  auto s = std::make_unique<UpgradableStat>();
  s->typeId = std::move(id);
  s->costs = std::move(costs);
  s->maxLevel = maxLevel;
  // With postDelta 1, values go on rising by one per level past the table, which makes
  // extrapolated results easy to tell apart.
  s->listStats.push_back({.name = "value", .levels = std::move(values), .postDelta = 1.0f});
  return s;
}

TEST(UpgradableTables, CostsAndValuesFollowTheTablesThenExtrapolate) {
  UpgradableStat s;
  s.costs = {10, 20};
  s.postCostInc = 5;
  // The last two prices lie past the table: 20 + 5 * 1 = 25 and 20 + 5 * 2 = 30.
  const int32_t costs[] = {10, 20, 25, 30};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.GetCostForLevel(i), costs[i]) << i;
  EXPECT_EQ(s.GetCostForLevel(-3), 10);  // a damaged save reads the first entry, not memory
  s.postCostInc = 1 << 30;
  EXPECT_EQ(s.GetCostForLevel(100), INT32_MAX);  // never wraps to a negative price that pays the player
  s.costs.clear();
  EXPECT_EQ(s.GetCostForLevel(5), 0);

  UpgradableStatLevels t{.name = "v", .levels = {1, 2}, .postDelta = 0.5f, .maxValue = 2.6f};
  // Index 3 would extrapolate to 2 + 0.5 * 2 = 3, so the cap of 2.6 applies from there on; index 2
  // gives 2.5 and stays under it.
  const float capped[] = {1, 2, 2.5f, 2.6f, 2.6f};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(t.GetValue(i), capped[i]) << i;
  t.maxValue = -1;
  // Without a cap, index 4 gives 2 + 0.5 * 3 = 3.5.
  EXPECT_FLOAT_EQ(t.GetValue(4), 3.5f);
  EXPECT_FLOAT_EQ(UpgradableStatLevels{}.GetValue(3), 0.0f);

  EXPECT_EQ(FormatStatValue("{0} km/h", 25.0f), "25 km/h");
  EXPECT_EQ(FormatStatValue("x{0}", 2.5f), "x2.5");
  // Doubled braces stand for literal ones, and the inner {0} is still replaced.
  EXPECT_EQ(FormatStatValue("{{{0}}}", 3.0f), "{3}");
}

// A game with a saved-data controller on a temporary directory and an upgrade controller with
// three fixed statistics: speed (costs 50, 100, ..., 5 levels), fuel (costs 0 then 80), income.
class UpgradesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Debug::SetStderrEnabled(false);
    speed = Stat("maxSpeed", {50, 100, 200}, {25, 30, 35}, 5);
    fuel = Stat("fuel", {0, 80}, {3, 4});
    income = Stat("income", {60}, {1});
    def->listStatsFixe = {speed.get(), fuel.get(), income.get()};
    def->freeUpgradeMinDelay = 5.0f;
    // A chance of 1 offers each eligible statistic, so most tests don't depend on the seed.
    def->chanceToGetFreeIncrementalUpgrade = 1.0f;
    skinSet->listStats = {Stat_(skinStat, "grip", {40}, {7})};
    StartGame();
  }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // Hands ownership to `keep` and returns the plain pointer, so the definition lives as long as
  // the fixture.
  static UpgradableStat* Stat_(std::unique_ptr<UpgradableStat>& keep, std::string id, std::vector<int32_t> costs,
                               std::vector<int32_t> values) {
    keep = Stat(std::move(id), std::move(costs), std::move(values));
    return keep.get();
  }

  // Can be called again in the middle of a test to imitate a restart: the definitions and the
  // directory stay, while the world and its components are made anew.
  void StartGame() {
    controller = nullptr;
    // The old world is destroyed before the new one is built; a plain assignment would have both
    // alive for a moment.
    world.reset();
    world = std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dir.str(), .seed = 7});
    PublisherSdk::Install<RecordingPublisherSdk>();
    auto* go = eng::GameObject::Create("Meta");
    saved = go->AddComponent<SavedDataController>();
    saved->dataPath = "save.json";
    controller = go->AddComponent<UpgradableController>();
    controller->def = def.get();
    controller->savedDataController = saved;
    controller->Setup();
  }
  SavedDataInventory& Inv() { return saved->SavedData().inventory; }
  int64_t Coins() { return Inv().GetCount(SavedDataTUType::CURRENCY); }
  void SetCoins(int64_t c) {
    Inv().SetCount(SavedDataTUType::CURRENCY, c);
    saved->SaveData();  // as every change of the game does; restarts the offer timer
    // The handlers copy saved counts only on a refresh. This also picks up levels a test wrote
    // directly into the inventory beforehand.
    controller->UpdateCurrentLevelsHandler();
  }
  bool Buy(const std::string& id) {
    // An optional tells a callback that never ran from one that reported false.
    std::optional<bool> result;
    controller->TryUpgrade(Up(id), [&](bool ok) { result = ok; });
    EXPECT_TRUE(result.has_value()) << "the callback is called at once";
    return result.value_or(false);
  }
  // Only for statistics in play: GetLevel's result is used without a null check.
  int32_t Level(const std::string& id) { return controller->CurrentLevelsHandler()->GetLevel(Up(id))->levelIdx; }
  void Frames(float seconds, int64_t playerLevel = 0) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      world->Tick(1.0f / 60.0f);
      // The upkeep runs after the tick, so it sees the clock already advanced by this frame.
      controller->UpdateFreeUpgrade(playerLevel);
    }
  }

  eng::testing::TempDir dir;
  eng::LogCapture log;
  std::unique_ptr<UpgradableStat> speed, fuel, income, skinStat;
  std::unique_ptr<UpgradableDef> def = std::make_unique<UpgradableDef>();
  std::unique_ptr<UpgradableWithSkin> skinSet = std::make_unique<UpgradableWithSkin>();
  // Declared after the definitions, the log and the directory, so it is destroyed before them and
  // its components never outlive what they point to.
  std::unique_ptr<eng::World> world;
  SavedDataController* saved = nullptr;
  UpgradableController* controller = nullptr;
};

TEST_F(UpgradesTest, APaidUpgradeIsChargedRaisedAndSurvivesARestart) {
  SetCoins(120);
  int changed = 0, updates = 0;
  controller->onUpgradesChanged.Add([&] { ++changed; });
  saved->onStoredPlayerDataUpdated.Add([&] { ++updates; });

  UpgradableStatAccessor speedValue{Up("maxSpeed"), "value"};
  EXPECT_FLOAT_EQ(speedValue.GetValue(*controller->CurrentLevelsHandler()), 25.0f);
  EXPECT_TRUE(Buy("maxSpeed"));
  // Leaving index 0 costs 50, so 120 becomes 70.
  EXPECT_EQ(Coins(), 70);
  EXPECT_EQ(Level("maxSpeed"), 1);
  // The same accessor must drop its cached 25 after the purchase, which shows that the refresh
  // changed the handler's stamp.
  EXPECT_FLOAT_EQ(speedValue.GetValue(*controller->CurrentLevelsHandler()), 30.0f);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(updates, 1);

  // Forces the save to disk before the world is torn down, since the restarted game has only the
  // file to read from.
  ASSERT_TRUE(saved->Flush());
  StartGame();
  EXPECT_EQ(Coins(), 70);
  EXPECT_EQ(Level("maxSpeed"), 1);
}

TEST_F(UpgradesTest, RefusedUpgradesChangeNothing) {
  SetCoins(99);
  ASSERT_TRUE(Buy("maxSpeed"));  // 50
  // 49 coins remain after the first purchase, and leaving index 1 costs 100.
  EXPECT_FALSE(Buy("maxSpeed")) << "costs 100";
  EXPECT_FALSE(Buy("unknown"));
  EXPECT_EQ(Coins(), 49);
  EXPECT_EQ(Level("maxSpeed"), 1);

  // The last of maxLevel 5 levels is index 4: at the maximum, even with coins.
  Inv().SetCount(Up("maxSpeed"), 4);
  SetCoins(1000000);
  // Taken after SetCoins, because a refresh may move the handlers and leave an older reference
  // dangling.
  const BaseLevelStatHandler& h = *controller->CurrentLevelsHandler()->GetLevel(Up("maxSpeed"));
  EXPECT_TRUE(controller->IsAtMax(h));
  EXPECT_FALSE(controller->CanUpgrade(h));
  EXPECT_FALSE(Buy("maxSpeed"));
  EXPECT_EQ(Coins(), 1000000);
}

TEST_F(UpgradesTest, AFreeLevelNeedsNoCoinsEntry) {
  ASSERT_FALSE(Inv().ContainsKey(SavedDataTUType::CURRENCY));
  // Fuel's first level costs 0, so it can be bought although the inventory holds no currency
  // entry. The next one costs 80 and is refused.
  EXPECT_TRUE(Buy("fuel"));
  EXPECT_EQ(Level("fuel"), 1);
  EXPECT_FALSE(Buy("fuel"));
}

TEST_F(UpgradesTest, AccessorsReadTheCurrentLevelsOwnStatistics) {
  // This reference stays good through the skin changes below, as the controller keeps one
  // LevelsHandler and changes its contents.
  const LevelsHandler& levels = *controller->CurrentLevelsHandler();
  UpgradableStatAccessor grip{Up("grip"), "value"};
  // This read caches 0, so the later reads also prove that installing a skin set invalidates the
  // cache.
  EXPECT_FLOAT_EQ(grip.GetValue(levels), 0.0f);  // not in play
  Inv().SetCount(Up("grip"), 3);
  controller->SetupSkinLevel(skinSet.get());
  EXPECT_EQ(levels.allLevelsHandlers.size(), 4u);
  // The table has a single entry, so index 3 gives 7 + 1 * (3 - 1 + 1) = 10.
  EXPECT_FLOAT_EQ(grip.GetValue(levels), 7.0f + 3.0f);  // past the table: postDelta 1 per level

  // Installing another set (or the same again) replaces it instead of adding to it.
  controller->SetupSkinLevel(skinSet.get());
  EXPECT_EQ(levels.allLevelsHandlers.size(), 4u);
  controller->SetupSkinLevel(nullptr);
  EXPECT_EQ(levels.allLevelsHandlers.size(), 3u);
  // The saved count of 3 is still there, but a statistic that is not installed reads 0.
  EXPECT_FLOAT_EQ(grip.GetValue(levels), 0.0f);

  UpgradableStatAccessor typo{Up("maxSpeed"), "maxSped"};
  EXPECT_FLOAT_EQ(typo.GetValue(levels), 0.0f);
  EXPECT_TRUE(log.Contains("Stat key 'maxSped' not found in (UPGRADE, maxSpeed)"));
}

// Plays a video whose outcome the test chooses; the real adapter never completes one.
class VideoZindle : public IZindle {
 public:
  bool available = true, completes = true;
  int shown = 0;
  std::vector<std::string> GetAbTests() override { return {}; }
  std::string GetPlayerCohort() override { return {}; }
  void SetPlayerCohort(const std::optional<std::string>&) override {}
  bool IsRewardedVideoAvailable() override { return available; }
  void ShowRewardedVideo(const std::function<void(bool)>& callback, const std::optional<std::string>&) override {
    ++shown;
    // Answers within the call, which is what lets Buy read a result as soon as TryUpgrade returns.
    callback(completes);
  }
  void ShowInterstitial(const std::function<void()>& onComplete) override { onComplete(); }
  void OnGameStarted(const std::string&, const ZindleProperties*) override {}
  void OnGameFinished(bool, float, const std::string&, const ZindleProperties*) override {}
  void RequestGdprApplicability(const std::function<void(bool)>& callback) override { callback(false); }
  void ShowGDPRSettings() override {}
  void ShowGDPRBanner() override {}
  void ShowBanner() override {}
  void ShowCrossPromo() override {}
  void HideCrossPromo() override {}
};

TEST_F(UpgradesTest, FreeOffersComeAfterTheDelayAndOneUseEndsThemAll) {
  VideoZindle video;
  controller->zindle = &video;
  int offersUpdated = 0;
  controller->onFreeItemsUpdated.Add([&] { ++offersUpdated; });
  SetCoins(10);  // fuel level 0 is free: affordable, so never offered

  Frames(2);
  saved->SaveData();  // restarts the timer
  // 6.9 seconds have passed in total but only 4.9 since the save, so an offer here would mean that
  // the save did not restart the 5-second timer.
  Frames(4.9f);
  EXPECT_TRUE(controller->currentFreeUpgrades.empty());
  Frames(0.2f);
  // Offers follow the display order of the fixed statistics, with the affordable fuel left out.
  EXPECT_EQ(controller->currentFreeUpgrades, (std::vector<SavedDataTUType>{Up("maxSpeed"), Up("income")}));
  EXPECT_EQ(offersUpdated, 1);
  EXPECT_EQ(controller->delayRefreshUpgrade, -1.0f);

  video.completes = false;
  EXPECT_FALSE(Buy("income"));
  EXPECT_EQ(Level("income"), 0);
  EXPECT_TRUE(controller->IsUpgradeFree(Up("income"))) << "an unfinished video keeps the offer";

  video.completes = true;
  EXPECT_TRUE(Buy("income"));
  EXPECT_EQ(Level("income"), 1);
  // The video replaces the price of 60, so the coins are untouched.
  EXPECT_EQ(Coins(), 10);
  EXPECT_TRUE(controller->currentFreeUpgrades.empty()) << "the speed offer ended too";
  EXPECT_EQ(video.shown, 2);
  // The purchase starts the timer again, which opens the way to a next round of offers.
  EXPECT_GE(controller->delayRefreshUpgrade, 0.0f);
}

TEST_F(UpgradesTest, OffersAreRevokedWhenAffordableButNotBelowThePlayerLevel) {
  VideoZindle video;
  controller->zindle = &video;
  def->freeUpgradeMinPlayerLevel = 2;
  SetCoins(10);
  saved->SaveData();
  Frames(6, 1);
  EXPECT_TRUE(controller->currentFreeUpgrades.empty()) << "player level 1 < 2";
  // The delay ran out while the player level was too low, so the draw comes as soon as the level
  // is reached, with no second wait.
  Frames(0.1f, 2);
  ASSERT_EQ(controller->currentFreeUpgrades.size(), 2u);

  // The save inside SetCoins also restarts the timer that the draw had stopped; without that,
  // UpdateFreeUpgrade would return early and revoke nothing.
  SetCoins(55);  // speed becomes affordable, income (60) not yet
  Frames(0.1f, 1);
  EXPECT_EQ(controller->currentFreeUpgrades.size(), 2u) << "below the player level nothing is revoked";
  Frames(0.1f, 2);
  // Income still costs more than the 55 coins, yet its offer goes as well: one affordable offer
  // clears the whole list.
  EXPECT_TRUE(controller->currentFreeUpgrades.empty());

  SetCoins(1000);
  saved->SaveData();
  Frames(0.1f, 2);
  EXPECT_EQ(controller->delayRefreshUpgrade, -1.0f) << "everything affordable stops the timer";
}

TEST_F(UpgradesTest, DrawsFollowTheChanceAndTheSeed) {
  VideoZindle video;
  def->chanceToGetFreeIncrementalUpgrade = 0.5f;
  def->freeUpgradeMinStatLevelIdx = 0;
  // Starts each draw from the same state: a known seed, no earlier offers that could be kept
  // instead of drawing, and a fresh timer that runs just past the delay.
  auto draw = [&](int32_t seed) {
    controller->zindle = &video;
    controller->random = Ovix::MoxaToolkit::SeededRandom(seed);
    controller->currentFreeUpgrades.clear();
    controller->ResetDelayRefreshUpgrade();
    Frames(5.1f);
    return controller->currentFreeUpgrades;
  };
  SetCoins(0);
  int offered = 0;
  for (int32_t seed = 1; seed <= 40; ++seed) {
    const auto first = draw(seed);
    EXPECT_EQ(draw(seed), first) << "same seed, same offers";
    // With no coins, speed and income are eligible while fuel's first level costs nothing, so a
    // draw offers at most two: 40 seeds give 80 chances.
    offered += static_cast<int>(first.size());
  }
  // About 40 offers are expected, and the bounds are wide enough not to depend on the exact
  // sequence of the generator.
  EXPECT_GT(offered, 20);  // 80 chances of one half
  EXPECT_LT(offered, 60);

  def->freeUpgradeMinStatLevelIdx = 1;
  EXPECT_TRUE(draw(3).empty()) << "every statistic is still at level 0";
}

TEST_F(UpgradesTest, TheFrameUpkeepAllocatesNothing) {
  VideoZindle video;
  video.available = false;  // past the delay, waiting for a video: the common steady state
  controller->zindle = &video;
  SetCoins(10);
  // A standing offer makes each call go through the revocation check too. With 10 coins income
  // stays out of reach, so the offer survives.
  controller->currentFreeUpgrades = {Up("income")};
  Frames(6);
  UpgradableStatAccessor speedValue{Up("maxSpeed"), "value"};
  // Counting starts after the warm-up frames, but the accessor's first, uncached lookup falls
  // inside the counted loop and must not allocate either.
  eng::testing::AllocationCounter count;
  float sum = 0;
  for (int i = 0; i < 100; ++i) {
    controller->UpdateFreeUpgrade(3);
    sum += speedValue.GetValue(*controller->CurrentLevelsHandler());
  }
  EXPECT_EQ(count.allocations(), 0);
  // 100 reads of the starting speed, 25 each.
  EXPECT_FLOAT_EQ(sum, 2500.0f);
  EXPECT_EQ(controller->currentFreeUpgrades.size(), 1u);
}

TEST_F(UpgradesTest, AnUnfinishedVideoFromTheRealAdapterLeavesTheOffer) {
  auto* z = eng::GameObject::Create("Zindle")->AddComponent<MetaZindle>();
  // The controller's own zindle is left null in this test, so TryUpgrade goes through this
  // instance.
  ASSERT_EQ(MetaZindle::Instance(), z);
  // Puts the offer in place directly, without waiting for the delay and a draw.
  controller->currentFreeUpgrades = {Up("income")};
  EXPECT_FALSE(Buy("income"));
  EXPECT_EQ(Level("income"), 0);
  EXPECT_TRUE(controller->IsUpgradeFree(Up("income")));
  controller->UpgradeFree(Up("maxSpeed"));
  EXPECT_TRUE(log.Contains("Trying to upgrade for free whereas not current free upgrade"));
}

TEST_F(UpgradesTest, SceneComponentsFollowTheStatisticLevel) {
  // The components find their controller by searching their parents, so the holder has to sit
  // below it.
  auto* holder = eng::GameObject::Create("Holder", &controller->transform());
  auto* part = eng::GameObject::Create("Spoiler", &holder->transform());
  auto* active = holder->AddComponent<UpgradableActiveAtLevel>();
  active->type = "maxSpeed";
  active->activeAtLevel = 3;
  active->gameObjectsToActivate = {part};
  auto* rate = holder->AddComponent<UpgradableFloatValue>();
  rate->type = "income";
  std::vector<eng::GameObject*> shown;
  active->onShow.Add([&](eng::GameObject* g) { shown.push_back(g); });

  // The first tick runs Start. Index 0 counts as level 1, below 3, so the part is hidden.
  world->Tick(1.0f / 60.0f);
  EXPECT_FALSE(part->activeSelf());
  EXPECT_EQ(rate->GetValue(), std::optional<float>(1.0f));
  SetCoins(1000);
  ASSERT_TRUE(Buy("maxSpeed"));
  EXPECT_FALSE(part->activeSelf());
  ASSERT_TRUE(Buy("maxSpeed"));  // level index 2: shown as level 3
  EXPECT_TRUE(part->activeSelf());
  // A single entry: neither the starting state nor the purchase that left the part hidden was
  // reported.
  EXPECT_EQ(shown, (std::vector<eng::GameObject*>{part}));

  // A data reset keeps the components attached to the same levels.
  saved->ResetData();
  // Rebuilds the levels inside the same LevelsHandler, so the component's subscription still works
  // and the part is hidden at once, with no tick in between.
  controller->Setup();
  EXPECT_FALSE(part->activeSelf());
  // Changing `type` at run time must make the component look up another statistic instead of
  // reusing the identifier it built for income.
  rate->type = "missing";
  EXPECT_EQ(rate->GetValue(), std::nullopt);
}

}  // namespace

namespace {

// The shipped statistics: every table covers the 30 levels, prices and values never go down,
// and the rider's starting speed and fuel are where the game's tuning expects them.
TEST(ShippedUpgrades, TablesCoverEveryLevelAndOnlyGrow) {
  // The definitions are registered by name before anything is loaded, as content refers to them
  // that way.
  RegisterProfileUpgrades();
  eng::World world;
  // Capturing starts before the load, so a problem reported while reading the content fails the
  // test.
  eng::LogCapture log;
  const UpgradableDef* def = eng::Resources::Load<UpgradableDef>("defs/upgrades/upgradable_def");
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(log.Count(eng::LogType::Error) + log.Count(eng::LogType::Warning), 0);
  std::vector<std::string> ids;
  for (const auto& ref : def->listStatsFixe) {
    ASSERT_TRUE(ref);
    const UpgradableStat& s = *ref;
    SCOPED_TRACE(s.typeId);
    ids.push_back(s.typeId);
    EXPECT_EQ(s.maxLevel, 30);
    // Leaving any of the indexes 0 to 29 then reads a listed price, never an extrapolated one.
    EXPECT_GE(s.costs.size(), 30u);
    ASSERT_EQ(s.listStats.size(), 1u);
    const UpgradableStatLevels& t = s.listStats[0];
    EXPECT_EQ(t.name, s.typeId) << "gameplay reads the table named after the statistic";
    // Compares each index up to 29 with the one before. Prices must rise at each step, while
    // values may stay level for a step.
    for (int32_t l = 1; l < s.maxLevel; ++l) {
      EXPECT_GT(s.GetCostForLevel(l), s.GetCostForLevel(l - 1)) << l;
      EXPECT_GE(t.GetValue(l), t.GetValue(l - 1)) << l;
    }
    // Rules out a table that is flat throughout, which the step-by-step comparison would accept.
    EXPECT_GT(t.GetValue(s.maxLevel - 1), t.GetValue(0));
  }
  // Fixes the display order too, which the lookups by position below rely on: speed is entry 0 and
  // fuel entry 2.
  EXPECT_EQ(ids,
            (std::vector<std::string>{"maxSpeed", "acceleration", "fuel", "boostArrow", "boostPerfect", "income"}));
  const UpgradableStat& speed = *def->listStatsFixe[0];
  EXPECT_EQ(speed.GetCostForLevel(0), 50);
  EXPECT_FLOAT_EQ(speed.listStats[0].GetValue(0), 27.0f);
  EXPECT_FLOAT_EQ(speed.listStats[0].GetValue(29), 56.0f);
  const UpgradableStat& fuel = *def->listStatsFixe[2];
  EXPECT_FLOAT_EQ(fuel.listStats[0].GetValue(0), 3.0f);
  EXPECT_FLOAT_EQ(fuel.listStats[0].GetValue(29), 10.0f);
}

}  // namespace
