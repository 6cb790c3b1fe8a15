// What the shipped scene offers between races: the A/B cohort, free upgrades against a rewarded
// video on the desktop placeholder, and the idle income's popup on return.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/controller/app_controller.h"
#include "app/idle/idle_controller.h"
#include "app/sinks/start_boost_shop.h"
#include "engine/core/core.h"
#include "engine/core/prefs.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/platform/clock.h"
#include "engine/platform/date_time.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/screen.h"
#include "engine/serial/asset_registry.h"
#include "engine/testing/alloc_counter.h"
#include "engine/testing/temp_dir.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/game_scene.h"
#include "match/core_controller.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/upgrades/upgradable_controller.h"
#include "profile/upgrades/upgradable_with_skin.h"
#include "race/characters/player.h"
#include "rider/movement/player_movement.h"
#include "toolkit/ads/ui_fake_video_ad.h"
#include "ui/idle/ui_idle_reward_popup.h"
#include "ui/menus/ui_main_menu.h"
#include "ui/menus/ui_start_boost_button.h"
#include "ui/menus/ui_upgrade_menu.h"
#include "ui/root/ui_root_controller.h"
#include "ui/widgets/ui_gauge_multiply.h"
#include "ui/widgets/ui_value_for_gauge_multiply.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const int64_t kT0 = *eng::TicksFromDateTime(2026, 6, 1, 12, 0, 0);
using Ovix::MoxaToolkit::Ads::UIFakeVideoAd;

// One launch of the game binary's scene on a data directory, at a wall-clock instant.
struct Launch {
  Launch(const std::string& dir, uint32_t seed, int64_t now = kT0) {
    // A player past the tutorial: one started and not ended would wipe the record at the next
    // launch, and these launches keep what the last one saved.
    if (!std::filesystem::exists(dir + "/save.json"))
      std::ofstream(dir + "/save.json") << R"({"tutoData":{"started":true,"ended":true}})";
    world = std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dir, .headless = true, .seed = seed});
    clock = &eng::PlatformServices::Of(*world).InstallClock<eng::ManualClock>(now);
    input = &world->GetOrAddSystem<eng::InputSystem>();
    eng::Screen::SetResolution(1080, 1920);
    LoadGameContent(*world);
    std::string why;
    scene = LoadGameScene("scenes/game", why);
    EXPECT_TRUE(scene.core && scene.app && scene.uiRoot && scene.upgrades) << why;
  }
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) world->Tick(kFrame);
  }
  void Tap(const eng::Button* button) {
    ASSERT_NE(button, nullptr);
    const auto corners = button->gameObject().GetComponent<eng::RectTransform>()->GetWorldCorners();
    const eng::Vector3 c = (corners[0] + corners[2]) * 0.5f;
    input->PlayScript(eng::InputScript().Tap(0, {c.x, c.y}));
    Tick(3);
  }
  template <class T>
  T* Find() {
    return scene.uiRoot->gameObject().GetComponentInChildren<T>(true);
  }
  UIFakeVideoAd* Ad() {
    for (const auto& root : world->scene().roots())
      if (auto* ad = root->GetComponentInChildren<UIFakeVideoAd>(true)) return ad;
    return nullptr;
  }
  // Watches the placeholder to the end and closes it.
  void WatchAd() {
    UIFakeVideoAd* ad = Ad();
    ASSERT_TRUE(ad && ad->isShowing());
    Tick(static_cast<int>(ad->duration * 60) + 10);
    ASSERT_TRUE(ad->finishButton->activeSelf()) << "the close button once the video has run";
    Tap(ad->finishButton->GetComponent<eng::Button>());
  }
  int64_t Coins() { return scene.app->appInventoryController->GetCurrencies(); }

  std::unique_ptr<eng::World> world;
  eng::ManualClock* clock = nullptr;
  eng::InputSystem* input = nullptr;
  GameScene scene;
};

struct MetaOffersTest : ::testing::Test {
  void SetUp() override {
    RegisterGameTypes();
    eng::Debug::SetStderrEnabled(false);
  }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // The player's cohort, as an earlier launch stored it.
  void Cohort(const std::string& cohort) {
    std::ofstream(dir.path() / "prefs.json") << nlohmann::json{{"Ovix_ZindleAdapter_Current_Cohort", cohort}}.dump();
  }
  // A record of a player past the tutorial (see Launch), with the members given.
  void Saved(nlohmann::json record) {
    if (!record.contains("tutoData")) record["tutoData"] = {{"started", true}, {"ended", true}};
    std::ofstream(dir.path() / "save.json") << record.dump();
  }

  eng::testing::TempDir dir;
};

TEST_F(MetaOffersTest, TheCohortIsDrawnOnceShownInTheVersionLineAndKeptAcrossLaunches) {
  std::string first;
  {
    eng::LogCapture log;
    Launch game(dir.str(), 11);
    game.Tick(5);
    first = eng::Prefs::GetString("Ovix_ZindleAdapter_Current_Cohort");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(log.CountContaining("Draw cohort result"), 1);
    auto* menu = game.scene.uiRoot->mainMenu->gameObject().GetComponent<UIMainMenu>();
    EXPECT_NE(menu->version->text().find("(" + first + ")"), std::string::npos) << menu->version->text();
  }
  for (uint32_t seed : {12u, 13u, 14u}) {
    eng::LogCapture log;
    Launch game(dir.str(), seed);
    game.Tick(5);
    EXPECT_EQ(eng::Prefs::GetString("Ovix_ZindleAdapter_Current_Cohort"), first);
    EXPECT_FALSE(log.Contains("Draw cohort result")) << "seed " << seed;
  }
}

// Nothing can be afforded and every statistic is past its first level: after the offer delay a
// free offer appears on a row, which takes it against a video even with no coins.
TEST_F(MetaOffersTest, AFreeOfferIsTakenThroughTheShippedUpgradeRowOnlyWhenItsVideoIsWatched) {
  Cohort("Control");
  nlohmann::json inv = {{"keys", {{{"type", 0}, {"id", ""}}, {{"type", 11}, {"id", ""}}}}, {"values", {0, 2}}};
  for (const char* id : {"maxSpeed", "acceleration", "fuel", "boostArrow", "boostPerfect", "income"}) {
    inv["keys"].push_back({{"type", 20}, {"id", id}});
    inv["values"].push_back(1);
  }
  Saved({{"inventory", inv}, {"lastIdleGetTime", kT0}});
  Launch game(dir.str(), 5);
  game.scene.upgrades->GetDef()->chanceToGetFreeIncrementalUpgrade = 1;  // every eligible statistic
  game.Tick(2);
  game.scene.app->savedDataController->SaveData();  // a write starts the offer timer
  game.Tick(60 * 22);                               // past the offer delay on the game clock
  ASSERT_FALSE(game.scene.upgrades->currentFreeUpgrades.empty());
  UIUpgradeMenu* menu = game.Find<UIUpgradeMenu>();
  UIUpgradeItem* row = nullptr;
  for (const auto& item : menu->items())
    if (item && item->shownFree()) row = item.get();
  ASSERT_NE(row, nullptr) << "a row shows the offer";
  ASSERT_TRUE(row->buyButton->IsInteractable()) << "with no coins at all";
  ASSERT_TRUE(row->freeText->gameObject().activeInHierarchy());
  EXPECT_FALSE(row->costCounter->gameObject().activeInHierarchy());
  const LevelsHandler* levels = game.scene.upgrades->CurrentLevelsHandler();
  const SavedDataTUType type = levels->allLevelsHandlers[row->handlerIdx()].type;
  auto level = [&] { return game.scene.app->savedDataController->SavedData().inventory.GetCount(type); };

  // Skipped: nothing, and the offer stays.
  game.Tap(row->buyButton.get());
  UIFakeVideoAd* ad = game.Ad();
  ASSERT_TRUE(ad && ad->isShowing());
  game.Tick(30);
  game.Tap(ad->skipButton->GetComponent<eng::Button>());
  EXPECT_FALSE(ad->isShowing());
  EXPECT_EQ(level(), 1);
  EXPECT_TRUE(game.scene.upgrades->IsUpgradeFree(type));

  // Watched to the end: the level is taken for free, and every offer ends.
  game.Tap(row->buyButton.get());
  game.WatchAd();
  EXPECT_EQ(level(), 2);
  EXPECT_EQ(game.Coins(), 0);
  EXPECT_TRUE(game.scene.upgrades->currentFreeUpgrades.empty());
  EXPECT_FALSE(row->shownFree());
  EXPECT_FALSE(row->buyButton->IsInteractable()) << "nothing can be paid with coins";
}

// A level with a vehicle statistic of its own: its row comes after the fixed ones, income last.
TEST_F(MetaOffersTest, TheUpgradeRowsPutIncomeLast) {
  Launch game(dir.str(), 5);
  game.Tick(3);
  auto grip = eng::AssetRegistry::Create<UpgradableStat>();
  grip->typeId = "grip";
  grip->listStats.push_back({.name = "grip", .levels = {1}});
  auto set = eng::AssetRegistry::Create<UpgradableWithSkin>();
  set->listStats = {grip.get()};
  game.scene.upgrades->SetupSkinLevel(set.get());
  game.Tick(2);
  const auto& items = game.Find<UIUpgradeMenu>()->items();
  const LevelsHandler* levels = game.scene.upgrades->CurrentLevelsHandler();
  ASSERT_EQ(items.size(), 7u) << "six fixed statistics and the level's own";
  auto idOf = [&](size_t row) { return levels->allLevelsHandlers[items[row]->handlerIdx()].levelsDef->typeId; };
  EXPECT_EQ(idOf(0), "maxSpeed");
  EXPECT_EQ(idOf(5), "grip");
  EXPECT_EQ(idOf(6), "income");
  EXPECT_EQ(items[6]->nameText->text().empty(), false);
}

// Back after two hours: the popup stops the game, its gauge swings without allocating, and a
// stop on the gauge then a watched video pays the offer times the multiplier reached, once.
TEST_F(MetaOffersTest, ThePopupOnReturnSwingsItsGaugeAndPaysTheMultipliedOfferOnce) {
  Cohort("Control");
  const int64_t away = kT0 - 2 * eng::kTicksPerHour;
  Saved({{"inventory", {{"keys", {{{"type", 0}, {"id", ""}}}}, {"values", {100}}}}, {"lastIdleGetTime", away}});
  Launch game(dir.str(), 5);
  game.Tick(10);
  auto* popup = game.Find<UIIdleRewardPopup>();
  ASSERT_TRUE(popup->gameObject().activeInHierarchy());
  auto* idle = dynamic_cast<IdleController*>(game.scene.app->idleController.get());
  ASSERT_TRUE(idle->hasPending);
  EXPECT_EQ(idle->pendingIdleRewards, 120) << "two hours at 60 an hour";
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  auto* gauge = popup->gauge.get();
  ASSERT_TRUE(gauge && gauge->gaugeMultiply->Started());

  game.Tick(60);  // the counters settle
  eng::testing::AllocationCounter count;
  float lo = 99, hi = 0;
  for (int i = 0; i < 120; ++i) {
    game.Tick(1);
    lo = std::min(lo, gauge->gaugeMultiply->MultiplierValue());
    hi = std::max(hi, gauge->gaugeMultiply->MultiplierValue());
  }
  EXPECT_EQ(count.allocations(), 0) << "a menu frame with the gauge swinging";
  EXPECT_LT(lo, 3);
  EXPECT_GT(hi, 5) << "the cursor swings while the game is stopped";

  // A video skipped: the popup stays with the offer as it was, and the cursor swings again.
  game.Tap(popup->doubleBtn.get());
  game.Tick(30);
  ASSERT_TRUE(game.Ad() && game.Ad()->isShowing());
  game.Tap(game.Ad()->skipButton->GetComponent<eng::Button>());
  EXPECT_TRUE(popup->gameObject().activeInHierarchy());
  EXPECT_EQ(idle->pendingIdleRewards, 120);
  EXPECT_TRUE(gauge->gaugeMultiply->Started());
  EXPECT_EQ(game.Coins(), 100);

  game.Tick(17);
  game.Tap(popup->doubleBtn.get());
  const int32_t factor = gauge->WholeMultiplier();
  EXPECT_GE(factor, 2);
  EXPECT_LE(factor, 5);
  EXPECT_FALSE(gauge->gaugeMultiply->Started());
  game.Tick(30);  // the stay on the value reached
  EXPECT_EQ(gauge->WholeMultiplier(), factor);
  game.WatchAd();
  game.Tick(30);
  EXPECT_FALSE(popup->gameObject().activeInHierarchy());
  EXPECT_EQ(game.Coins(), 100 + 120 * factor);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  EXPECT_EQ(game.scene.app->savedDataController->SavedData().lastIdleGetTime, kT0);
  popup->CollectAndQuit();
  game.Tick(30);
  EXPECT_EQ(game.Coins(), 100 + 120 * factor) << "paid once";
}

// Every statistic at its maximum: the menu offers rocket starts, kept in the record until the
// next race starts with one.
TEST_F(MetaOffersTest, OnceEverythingIsMaxedCoinsBuyARocketStartThatTheNextRaceUses) {
  nlohmann::json inv = {{"keys", {{{"type", 0}, {"id", ""}}}}, {"values", {30000}}};
  for (const char* id : {"maxSpeed", "acceleration", "fuel", "boostArrow", "boostPerfect"}) {
    inv["keys"].push_back({{"type", 20}, {"id", id}});
    inv["values"].push_back(29);
  }
  inv["keys"].push_back({{"type", 20}, {"id", "income"}});
  inv["values"].push_back(28);  // one level short
  Saved({{"inventory", inv}, {"lastIdleGetTime", kT0}});
  auto shopButton = [](Launch& game) { return game.Find<UIStartBoostButton>(); };
  {
    Launch game(dir.str(), 5);
    game.Tick(3);
    UIStartBoostButton* button = shopButton(game);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->content->activeInHierarchy()) << "a statistic is still to buy";
    const LevelsHandler* levels = game.scene.upgrades->CurrentLevelsHandler();
    game.scene.upgrades->TryUpgrade(levels->allLevelsHandlers[levels->FixedCount() - 1].type, [](bool) {});
    game.Tick(2);
    ASSERT_TRUE(button->content->activeInHierarchy());
    ASSERT_EQ(game.Coins(), 30000 - 19600);
    game.Tap(button->button.get());
    EXPECT_EQ(game.Coins(), 10400 - 4000);
    game.Tap(button->button.get());
    EXPECT_EQ(StartBoostShop::Instance()->Owned(), 2);
    game.Tick(2);
    EXPECT_FALSE(button->button->IsInteractable()) << "2,400 coins left: not enough for a third";
    game.Tap(button->button.get());
    EXPECT_EQ(game.Coins(), 2400);
  }
  Launch game(dir.str(), 5);
  game.Tick(3);
  ASSERT_EQ(StartBoostShop::Instance()->Owned(), 2) << "kept across the relaunch";
  game.scene.app->Go();
  game.Tick(2);
  EXPECT_EQ(StartBoostShop::Instance()->Owned(), 1);
  EXPECT_TRUE(game.scene.core->CurrentPlayer()->playerMovement->inBoost()) << "the race starts boosted";
}

// Away in the middle of a race: the race is not interrupted; the offer waits for the menu.
TEST_F(MetaOffersTest, AnOfferEarnedDuringARaceWaitsForTheMainMenu) {
  Cohort("NoRewarded");
  Launch game(dir.str(), 5);
  game.Tick(3);
  game.scene.app->Go();
  game.Tick(10);
  game.world->NotifyPause(true);
  game.clock->AdvanceTicks(3 * eng::kTicksPerHour);
  game.world->NotifyPause(false);
  game.Tick(10);
  auto* popup = game.Find<UIIdleRewardPopup>();
  EXPECT_FALSE(popup->gameObject().activeInHierarchy());
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
  game.scene.app->Quit();
  game.Tick(10);
  ASSERT_TRUE(popup->gameObject().activeInHierarchy()) << "shown over the main menu";
  EXPECT_FALSE(popup->doubleBtn->gameObject().activeSelf()) << "no video in this cohort";
  const int64_t coins = game.Coins();
  game.Tap(popup->collectBtn.get());
  game.Tick(30);
  EXPECT_EQ(game.Coins(), coins + 180);
  EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

}  // namespace
