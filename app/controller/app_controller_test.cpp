/*
 * Launches the complete game headless on a temporary directory and checks what the application
 * controller does to levels, the saved record, coins, debug actions and settings. A launch builds
 * its object tree inactive, wires it, wakes it and runs one frame, so a test starts with a level
 * already prepared. Tests then drive races by hand and read the match, the upgrades and the
 * record. Relaunches are played by building a second launch on the same directory, which finds
 * only what was flushed before. The definitions outlive the launches, but their section and rider
 * prefabs are replaced by each new one.
 */
#include "app/controller/app_controller.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ambiance/ambiance_controller.h"
#include "app/controller/app_settings.h"
#include "app/controller/version_data.h"
#include "defs/core_def_provider.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/core.h"
#include "engine/core/prefs.h"
#include "engine/serial/resources.h"
#include "engine/testing/temp_dir.h"
#include "match/core_controller.h"
#include "match/game_state_type.h"
#include "match/stars_manager.h"
#include "profile/saved_data/saved_data.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/upgrades/upgradable_with_skin.h"
#include "profile/zindle/meta_zindle.h"
#include "profile/zindle/publisher_sdk_service.h"
#include "profile/zindle/recording_publisher_sdk.h"
#include "race/camera/cam_controller.h"
#include "race/characters/character.h"
#include "race/characters/player.h"
#include "race/characters/team_handler.h"
#include "race/yields/score_controller.h"
#include "rider/movement/player_movement.h"
#include "rider/skin/player_skin_def.h"
#include "toolkit/debug_logs/logs_display.h"
#include "toolkit/pooling/pooled_object.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/vibration/vibration_manager.h"
#include "track/level_builder/build_info.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/level_builder/static_decor.h"
#include "track/sections/section.h"
#include "track/sections/spawn_pos.h"

namespace {

using Ovix::MoxaToolkit::Pooling::PooledObject;
using Ovix::MoxaToolkit::Pooling::PoolsManager;
using Ovix::MoxaToolkit::Vibration::VibrationManager;

// Builds the key under which an upgrade is counted in the inventory. The tests compare it with the
// type of a level handler too, so the id must equal the typeId set in the definitions.
SavedDataTUType Up(const std::string& id) { return SavedDataTUType(SavedDataTUCategory::UPGRADE, id); }

// A tutorial left unfinished in an earlier run, as the tutorial module will report it.
class UnfinishedTuto : public eng::Behaviour, public ITutoController {
 public:
  // Call counts for the test to read; resets also decides what NeedsDataReset answers.
  int setups = 0, resets = 0, checks = 0;
  void Setup(AppController*) override { ++setups; }
  void CheckStart() override { ++checks; }
  // True until the first Reset and false from then on, so asking again after the reset does not
  // call for another one.
  bool NeedsDataReset() const override { return resets == 0; }
  void Reset() override { ++resets; }
};

// Definitions shared by every launch: two levels, each with its own vehicle statistic, on a
// three-section track (start 50, middle 40, finish 30 into the final section).
struct Content {
  // Links the definitions by raw pointers into the unique_ptr members below, so this object has to
  // outlive every launch that uses them.
  Content() {
    grip0->typeId = "grip0";
    grip1->typeId = "grip1";
    // The two vehicle statistics and the speed each get a stat "v" worth 1 at level 0 and 2 at
    // level 1, which leaves room for one upgrade.
    for (auto* s : {grip0.get(), grip1.get(), speed.get()}) s->listStats.push_back({.name = "v", .levels = {1, 2}});
    speed->typeId = "maxSpeed";
    speed->costs = {50};
    fuel->typeId = "fuel";  // the rider races as long as it has fuel
    fuel->listStats.push_back({.name = "v", .levels = {5}});
    // Two fixed statistics, to which the current level's set adds one. That gives the three
    // handlers the tests expect, with the vehicle's own at index 2.
    upgrades->listStatsFixe = {speed.get(), fuel.get()};
    set0->listStats = {grip0.get()};
    set1->listStats = {grip1.get()};
    // Two levels are the least that lets a win at index 0 advance to index 1 and change the
    // vehicle statistic.
    prog->levels.resize(2);
    for (LevelDef& l : prog->levels) {
      l.levelCount = 1;
      l.sectionCount = 1;
    }
    prog->levels[0].upgradePerSkin = set0.get();
    prog->levels[1].upgradePerSkin = set1.get();
    def->SetProgression(prog.get());
    def->teams.resize(1);
  }
  std::unique_ptr<UpgradableStat> grip0 = std::make_unique<UpgradableStat>(),
                                  grip1 = std::make_unique<UpgradableStat>(),
                                  speed = std::make_unique<UpgradableStat>(), fuel = std::make_unique<UpgradableStat>();
  std::unique_ptr<UpgradableDef> upgrades = std::make_unique<UpgradableDef>();
  std::unique_ptr<UpgradableWithSkin> set0 = std::make_unique<UpgradableWithSkin>(),
                                      set1 = std::make_unique<UpgradableWithSkin>();
  std::unique_ptr<ProgressionDef> prog = std::make_unique<ProgressionDef>();
  std::unique_ptr<CoreDef> def = std::make_unique<CoreDef>();
};

// One run of the game on a data directory: the real match, saved data, upgrades, inventory
// front, SDK adapter and application controller, headless.
struct Game {
  // Order matters here: the world exists before any object is created, all references are set
  // while the root is inactive, and only then does activation wake the components. Once it
  // returns, the first frame has run and the level is prepared.
  Game(const std::filesystem::path& dir, Content& c, bool unfinishedTuto = false)
      : world(std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dir.string(), .seed = 3})) {
    // Installed before any component wakes, so events sent during startup are recorded as well.
    sdk = &PublisherSdk::Install<RecordingPublisherSdk>();
    auto* root = eng::GameObject::Create("Game");
    root->SetActive(false);  // everything wired before the first Awake
    root->AddComponent<CoreDefProvider>()->coreDef = c.def.get();
    auto* pools = eng::GameObject::Create("Pools", &root->transform());
    pools->AddComponent<PoolsManager>()->poolsContainer = &pools->transform();
    eng::GameObject::Create("Ambiance", &root->transform())->AddComponent<Ambiance::AmbianceController>();
    eng::GameObject::Create("Zindle", &root->transform())->AddComponent<MetaZindle>();
    // The prefabs live in this world's asset scene, so each launch makes its own and overwrites
    // the pointers in the shared definitions. After a second launch, the definitions refer to that
    // one's sections. Laid end to end, the finish is 50 + 40 + 30 = 120 along the track.
    c.prog->initialSection = Section_(c, "Start", 50, true);
    c.prog->sections = {Section_(c, "Middle", 40, false)};
    c.prog->finalSection = Section_(c, "Final", 40, false, 30);
    c.def->player.prefab = Player_();

    core = eng::GameObject::Create("Match", &root->transform())->AddComponent<CoreController>();
    core->def = c.def.get();
    core->cam = Child<CamController>(root, "Cam");
    core->scoreController = Child<ScoreController>(root, "Score");
    core->staticDecor = Child<StaticDecor>(root, "Decor");
    core->starsManager = Child<StarsManager>(root, "Stars");
    core->levelBuilder = Child<LevelBuilderMultipleSections>(root, "Builder");
    core->dynamicCont = &eng::GameObject::Create("Dynamic", &root->transform())->transform();

    auto* meta = eng::GameObject::Create("Meta", &root->transform());
    saved = meta->AddComponent<SavedDataController>();
    // The same name in each launch, so a relaunch on the same directory picks up the record
    // flushed by the one before.
    saved->dataPath = "save.json";
    // Above the match's dynamic container: the rider reads its statistics from it.
    upgrades = root->AddComponent<UpgradableController>();
    upgrades->def = c.upgrades.get();
    upgrades->savedDataController = saved;
    inventory = meta->AddComponent<AppInventoryController>();
    inventory->savedDataController = saved;
    // Otherwise tuto stays null and the application controller runs without a tutorial.
    if (unfinishedTuto) tuto = meta->AddComponent<UnfinishedTuto>();
    app = meta->AddComponent<AppController>();
    app->coreGame = core;
    app->savedDataController = saved;
    app->upgradableController = upgrades;
    app->appInventoryController = inventory;
    app->tutoController = tuto;
    // Subscribed before activation so that events raised during startup are counted too: exits is
    // already 1 when the constructor returns.
    app->onGameExited.Add([this] { ++exits; });
    app->onLevelCleared.Add([this] { ++cleared; });
    app->onLevelChanged.Add([this] { ++levelChanges; });
    app->onCohortChanged.Add([this] { ++cohortChanges; });
    root->SetActive(true);
    world->Tick(1.0f / 60.0f);  // Start: the level is prepared
  }
  template <class T>
  static T* Child(eng::GameObject* root, const char* name) {
    return eng::GameObject::Create(name, &root->transform())->AddComponent<T>();
  }
  // Makes a section prefab whose end lies length further on and 5 lower. A negative finish means
  // no finish line, while 0 would place one at the section's start.
  eng::GameObject* Section_(Content&, const char* name, float length, bool spawns, float finish = -1) {
    auto* t = eng::GameObject::CreateIn(world->assetScene(), name);
    t->AddComponent<PooledObject>();
    auto* s = t->AddComponent<Section>();
    auto* end = eng::GameObject::Create("End", &t->transform());
    end->transform().set_localPosition({0, -5, length});
    t->AddComponent<BuildInfo>()->endPosition = &end->transform();
    if (spawns) {
      auto* sp = eng::GameObject::Create("Spawn", &t->transform());
      sp->transform().set_localPosition({0, 1, 2});
      // Index 0 is the only valid one, since the definitions hold a single team.
      sp->AddComponent<SpawnPos>()->teamIdx = 0;
    }
    if (finish >= 0) {
      s->starsRatios = {0.3f, 0.6f, 0.9f};  // the last section holds the level's thresholds
      auto* f = eng::GameObject::Create("Finish", &t->transform());
      f->transform().set_localPosition({0, 0, finish});
      s->FinishLinePosition = &f->transform();
    }
    return t;
  }
  eng::GameObject* Player_() {
    auto* t = eng::GameObject::CreateIn(world->assetScene(), "Rider");
    // Kept inactive until the references between its components are set, then switched on again so
    // that the prefab itself is active.
    t->SetActive(false);
    auto* movement = t->AddComponent<PlayerMovement>();
    auto* character = t->AddComponent<Character>();
    character->teamHandler = t->AddComponent<TeamHandler>();
    auto* player = t->AddComponent<Player>();
    player->playerMovement = movement;
    player->character = character;
    // The key and the stat name must match the fuel entry of the definitions, whose only value is
    // 5.
    movement->fuelValue = {Up("fuel"), "v"};
    t->SetActive(true);
    return t;
  }

  // Compares addresses, so it asks whether the machine is in this very state object of this match.
  bool In(const GameStateType& s) const { return core->GameStateMachine.CurrentState() == &s; }
  // A race ridden to the finish line (the fixture's sections have no ground to ride on).
  void RunRace() {
    // The rider is moved before the win is triggered, so the distance recorded for the win is that
    // of the whole ride. The lower-level win relies on this to beat an earlier ride of 30 metres.
    world->Tick(1.0f / 60.0f);
    RideForward(Movement()->finishPosZ);
    core->CurrentPlayer()->WinTrigger();
  }
  PlayerMovement* Movement() const { return core->CurrentPlayer()->playerMovement.get(); }
  // Carries the rider `metres` down the piste, as a ride would, and refreshes its distance as
  // the race screen does.
  void RideForward(float metres) {
    eng::Transform& t = core->CurrentPlayer()->transform();
    t.set_position(t.position() + eng::Vector3(0, 0, metres));
    Movement()->GetPositionZ();
  }
  SavedData& Data() { return saved->SavedData(); }
  int64_t Count(const SavedDataTUType& t) { return Data().inventory.GetCount(t); }

  // Holds the objects the component pointers below refer to, so those must not be used once it is
  // gone.
  std::unique_ptr<eng::World> world;
  RecordingPublisherSdk* sdk = nullptr;
  CoreController* core = nullptr;
  SavedDataController* saved = nullptr;
  UpgradableController* upgrades = nullptr;
  AppInventoryController* inventory = nullptr;
  UnfinishedTuto* tuto = nullptr;
  AppController* app = nullptr;
  // Raised by lambdas that captured this, so a launch has to stay where it was built: moved
  // elsewhere, its events would still count into the old object.
  int exits = 0, cleared = 0, levelChanges = 0, cohortChanges = 0;
};

// Each test gets a fresh fixture, and so its own directory and definitions, while the launches
// inside one test share them.
class AppControllerTest : public ::testing::Test {
 protected:
  // The switch is static and would outlast the test, so TearDown turns it back on.
  void SetUp() override { eng::Debug::SetStderrEnabled(false); }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }
  eng::testing::TempDir dir;
  eng::LogCapture log;
  Content content;
};

// Starts from an empty directory, so everything checked here comes from defaults and from the
// startup sequence itself.
TEST_F(AppControllerTest, AFirstLaunchPreparesLevelZeroWithItsVehicleStatistics) {
  Game g(dir.path(), content);
  EXPECT_EQ(eng::Application::targetFrameRate(), 60);
  EXPECT_EQ(g.app->selectedPlayerLevel, 0);
  EXPECT_TRUE(g.In(g.core->GS_WARMUP));
  EXPECT_EQ(g.core->CurrentLevelIdx(), 0);
  // Preparing the level at startup announces one exit, the baseline for the exit counts in the
  // later tests.
  EXPECT_EQ(g.exits, 1);
  const LevelsHandler& levels = *g.upgrades->CurrentLevelsHandler();
  ASSERT_EQ(levels.allLevelsHandlers.size(), 3u);
  EXPECT_EQ(levels.allLevelsHandlers[2].type, Up("grip0"));
  // The analytics SDK knows the build.
  bool versionSent = false;
  // The closing quote is part of the search: it matches the two-part name "0.1" but not the long
  // name "0.1.0".
  for (const auto& e : g.sdk->events) versionSent |= e.dump().find("\"0.1\"") != std::string::npos;
  EXPECT_TRUE(versionSent);
}

TEST_F(AppControllerTest, WinningTheHighestLevelAdvancesAndStartsItsVehicleAtLevelZero) {
  {
    Game g(dir.path(), content);
    // A stale count on the next level's statistic. Without it, the later check for 0 would pass
    // even if the win cleared nothing.
    g.Data().inventory.SetCount(Up("grip1"), 4);  // left from an earlier visit
    g.Data().inventory.SetCount(Up("maxSpeed"), 2);
    // Set above zero so that the reset on the win can be seen.
    g.Data().bestScoreDist = 20;
    g.app->Go(0);
    ASSERT_TRUE(g.In(g.core->GS_STARTED));
    g.RunRace();
    ASSERT_TRUE(g.In(g.core->GS_WON));
    EXPECT_EQ(g.cleared, 1);
    // The selected level moves at the win itself; the match is checked for level 1 only after Quit
    // below.
    EXPECT_EQ(g.app->selectedPlayerLevel, 1);
    EXPECT_EQ(g.app->GetPlayerLevel(), 1);
    EXPECT_EQ(g.Data().bestScoreDist, 0) << "a new level starts without a best distance";
    EXPECT_EQ(g.Count(Up("grip1")), 0);
    EXPECT_EQ(g.Count(Up("maxSpeed")), 2) << "fixed statistics are kept";
    const LevelsHandler& levels = *g.upgrades->CurrentLevelsHandler();
    ASSERT_EQ(levels.allLevelsHandlers.size(), 3u);
    EXPECT_EQ(levels.allLevelsHandlers[2].type, Up("grip1"));
    EXPECT_EQ(levels.allLevelsHandlers[2].levelIdx, 0);

    g.app->Quit();  // the end screen's way back
    EXPECT_EQ(g.core->CurrentLevelIdx(), 1);
    // The relaunch reads the file, so the record has to be on disk before this launch ends with
    // the block.
    ASSERT_TRUE(g.saved->Flush());
  }
  Game next(dir.path(), content);
  EXPECT_EQ(next.app->selectedPlayerLevel, 1);
  EXPECT_EQ(next.core->CurrentLevelIdx(), 1);
  EXPECT_EQ(next.Count(Up("grip1")), 0);
}

TEST_F(AppControllerTest, TheBestDistanceOnlyGrowsAndALowerLevelWinDoesNotAdvance) {
  Game g(dir.path(), content);
  g.app->Go(0);
  g.world->Tick(1.0f / 60.0f);
  g.RideForward(30);
  // The cast drops the fraction, as the saved best does: 27.9 metres would count as 27.
  const auto first = static_cast<int64_t>(g.Movement()->positionZ());
  // Makes sure the first ride is clearly longer than the next one, which is lost after a single
  // frame.
  ASSERT_GT(first, 5);
  g.core->DebugLose();
  EXPECT_EQ(g.Data().bestScoreDist, first);

  g.app->Quit();
  EXPECT_EQ(g.core->BestScore(), first) << "the marker of the next race";
  g.app->Go(0);
  g.world->Tick(1.0f / 60.0f);
  // Lost almost at the start, so this distance is below the stored best and must not replace it.
  g.core->DebugLose();
  EXPECT_EQ(g.Data().bestScoreDist, first);

  // A level below the highest, won: its distance counts, the player stays where he is.
  g.Data().inventory.SetCount(SavedDataTUType::LEVEL_IDX, 1);
  // Cleared so that the value checked after the win can only come from that win.
  g.Data().bestScoreDist = 0;
  g.app->SetLevel(0);
  g.app->Go(0);
  g.RunRace();
  ASSERT_TRUE(g.In(g.core->GS_WON));
  EXPECT_EQ(g.app->GetPlayerLevel(), 1);
  EXPECT_EQ(g.app->selectedPlayerLevel, 0);
  EXPECT_GT(g.Data().bestScoreDist, first);
  // One in total: the two lost races announced nothing, and the win below the highest level still
  // counts as a clear.
  EXPECT_EQ(g.cleared, 1);
}

// A won level keeps its best stars and score in the saved record, across a relaunch; a weaker
// win of the same level does not lower them.
TEST_F(AppControllerTest, AWonLevelKeepsItsBestStarsInTheSavedRecord) {
  // Declared outside the block because the second launch compares its loaded record with it.
  int32_t stars = 0;
  {
    Game g(dir.path(), content);
    g.app->Go(0);
    // The score is brought to the maximum before the ride, and the star count worked out from it
    // is what the win has to store.
    g.core->scoreController->IncScore(g.core->starsManager->GetMaxScore());
    stars = g.core->starsManager->GetStarsCount(g.core->scoreController->Score());
    g.RunRace();
    ASSERT_TRUE(g.In(g.core->GS_WON));
    ASSERT_EQ(g.Data().levelsData.size(), 1u);
    EXPECT_EQ(g.Data().levelsData[0].starsCount, stars);
    EXPECT_EQ(g.app->GetLevelsStarsCount(0), stars);
    g.app->Quit();
    // The first win moved the selection on to level 1, so level 0 has to be chosen again for the
    // weaker replay.
    g.app->SetLevel(0);
    g.app->Go(0);
    g.RunRace();  // no score this time
    ASSERT_TRUE(g.In(g.core->GS_WON));
    EXPECT_EQ(g.app->GetLevelsStarsCount(0), stars);
    ASSERT_TRUE(g.saved->Flush());
  }
  Game next(dir.path(), content);
  EXPECT_EQ(next.app->GetLevelsStarsCount(0), stars);
  // Rules out a pass where every comparison above was merely 0 against 0.
  EXPECT_GT(stars, 0);
}

// Dirties each place that holds progress (coins, level, stars, selection and the key-value store),
// then expects one reset to clear them all and prepare level 0 again.
TEST_F(AppControllerTest, ResetDataClearsTheRecordAndTheKeyValueStore) {
  Game g(dir.path(), content);
  g.inventory->DebugRich(500);
  g.Data().inventory.SetCount(SavedDataTUType::LEVEL_IDX, 1);
  g.Data().levelsData.push_back({.score = 10, .starsCount = 3});
  g.app->selectedPlayerLevel = 1;
  EXPECT_EQ(g.app->GetLevelsStarsCount(0), 3);
  eng::Prefs::SetString("_OVIX.Debug.ShowLogs", "1");
  // Startup has already announced an exit, so the reset is measured against this count.
  const int exits = g.exits;

  g.app->ResetData();
  EXPECT_EQ(g.inventory->GetCurrencies(), 0);
  EXPECT_EQ(g.app->GetPlayerLevel(), 0);
  EXPECT_EQ(g.app->selectedPlayerLevel, 0);
  EXPECT_EQ(g.app->GetLevelsStarsCount(0), 0);
  EXPECT_FALSE(eng::Prefs::HasKey("_OVIX.Debug.ShowLogs"));
  EXPECT_FALSE(eng::Prefs::HasKey("Ovix_ZindleAdapter_Current_Cohort"));
  EXPECT_EQ(g.levelChanges, 1);
  EXPECT_EQ(g.cohortChanges, 1);
  EXPECT_EQ(g.exits, exits + 1);
  EXPECT_EQ(g.core->CurrentLevelIdx(), 0);
  ASSERT_TRUE(g.saved->Flush());

  // On disk too: the next run starts from nothing.
  eng::PrefsStore prefs(eng::PrefsStore::DefaultPath(*g.world));
  EXPECT_FALSE(prefs.HasKey("_OVIX.Debug.ShowLogs"));
  // Built while the first launch is still alive. From here the shared definitions point to the new
  // launch's prefabs, so the first one should not build another level.
  Game next(dir.path(), content);
  EXPECT_EQ(next.inventory->GetCurrencies(), 0);
}

TEST_F(AppControllerTest, AnUnfinishedTutorialResetsEverythingBeforeTheFirstFrame) {
  {
    Game g(dir.path(), content);
    // Coins from an earlier run, flushed so that the relaunch has something to lose.
    g.inventory->DebugRich(300);
    ASSERT_TRUE(g.saved->Flush());
  }
  Game g(dir.path(), content, true);
  EXPECT_EQ(g.tuto->setups, 1);
  EXPECT_EQ(g.tuto->resets, 1);
  EXPECT_EQ(g.inventory->GetCurrencies(), 0);
  // A reset in a running game adds one exit; here the total stays at the single one of a normal
  // startup.
  EXPECT_EQ(g.exits, 1) << "the reset does not prepare the level a second time";
  EXPECT_EQ(g.tuto->checks, 1);
}

TEST_F(AppControllerTest, RaceCoinsReachTheInventoryAndTheFile) {
  Game g(dir.path(), content);
  std::vector<int32_t> won;
  int changes = 0;
  g.inventory->onWinCurrencies.Add([&](int32_t n, eng::GameObject*) { won.push_back(n); });
  g.inventory->onInventoryChanged.Add([&] { ++changes; });
  // The coins go from the match to the inventory's OnWinCurrency, which announces the gain, adds
  // it and then announces one inventory change.
  g.core->currenciesController.WinCurrency(40, nullptr);
  EXPECT_EQ(won, (std::vector<int32_t>{40}));
  EXPECT_EQ(g.inventory->GetCurrencies(), 40);
  EXPECT_EQ(changes, 1);

  // A list is paid whole or not at all, even when two units draw on the same stock.
  SavedDataTUList twice;
  // With 40 in stock each unit of 30 is affordable alone, but together they need 60. The payment
  // on a copy gets down to 10, fails on the second unit, and the stock stays at 40.
  twice.content = {SavedDataTU(SavedDataTUType::CURRENCY, 30), SavedDataTU(SavedDataTUType::CURRENCY, 30)};
  EXPECT_FALSE(g.inventory->PayCosts(twice));
  EXPECT_EQ(g.inventory->GetCurrencies(), 40);
  // Now 30 + 10 = 40 uses up the stock exactly, which must be accepted and leave 0.
  twice.content[1].count = 10;
  EXPECT_TRUE(g.inventory->PayCosts(twice));
  EXPECT_EQ(g.inventory->GetCurrencies(), 0);
  EXPECT_FALSE(g.inventory->PayCost(SavedDataTU(SavedDataTUType::CURRENCY, 1)));
  // An empty list costs nothing, so it is affordable even with no coins left.
  EXPECT_TRUE(g.inventory->HasCosts(SavedDataTUList{}));
}

// The order of the list matters as much as its content, since the second half of the test runs
// entries by index.
TEST_F(AppControllerTest, TheDebugListHasItsLabelsKeysAndColours) {
  Game g(dir.path(), content);
  const auto& list = g.app->debugFunctions();
  struct Row {
    const char* name;
    eng::KeyCode key;
    bool newLine;
    eng::Color color;
  };
  // The ambiance entry's colour in the table is halfway between pure red and this yellow:
  // 0.92156863 / 2 = 0.46078432 and 0.015686275 / 2 = 0.007843138.
  const eng::Color white(1, 1, 1, 1), yellow(1, 0.92156863f, 0.015686275f, 1);
  const Row rows[] = {
      {"POOR", eng::KeyCode::None, false, {0.5f, 1, 1, 1}},
      {"RICH +1", eng::KeyCode::None, false, white},
      {"RICH +100", eng::KeyCode::None, false, white},
      {"RICH +100000", eng::KeyCode::None, false, {1, 1, 0.5f, 1}},
      {"<color=\"blue\">W</color>IN", eng::KeyCode::W, true, {0, 1, 0, 1}},
      {"<color=\"blue\">L</color>OSE", eng::KeyCode::L, false, {1, 0, 0, 1}},
      {"<color=\"blue\">Q</color>UIT LEVEL", eng::KeyCode::Q, true, {1, 0.5f, 0.5f, 1}},
      {"<color=\"blue\">R</color>ESTART LEVEL", eng::KeyCode::R, false, white},
      {"LEVEL <color=\"yellow\">U</color>P", eng::KeyCode::U, false, {0, 0, 1, 1}},
      {"Select Level", eng::KeyCode::None, true, yellow},
      {"Select Ambiance", eng::KeyCode::None, false, {1, 0.46078432f, 0.007843138f, 1}},
      {"Select Skin", eng::KeyCode::None, false, white},
      {"Show Logs", eng::KeyCode::None, true, yellow},
      {"Close Ad (<color=\"blue\">esc</color>)", eng::KeyCode::Escape, false, white},
  };
  // Has to stop the test on a mismatch, because the loop and the calls below index the list by
  // these rows.
  ASSERT_EQ(list.size(), std::size(rows));
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(list[i].name, rows[i].name);
    EXPECT_EQ(list[i].keyToTrigger, rows[i].key);
    EXPECT_EQ(list[i].newLine, rows[i].newLine);
    EXPECT_EQ(list[i].bgColor, rows[i].color);
  }
  ASSERT_EQ(list[9].functions.size(), 2u);  // default, then the one section
  EXPECT_EQ(list[9].functions[1].name, "Middle");

  // Adds 100 coins, which the entry at index 0 then sets back to zero.
  list[2].function();
  EXPECT_EQ(g.inventory->GetCurrencies(), 100);
  list[0].function();
  EXPECT_EQ(g.inventory->GetCurrencies(), 0);
  // Raises the highest level and brings the match to level 1 at once, without a race or a frame in
  // between.
  list[8].function();  // level up
  EXPECT_EQ(g.app->GetPlayerLevel(), 1);
  EXPECT_EQ(g.core->CurrentLevelIdx(), 1);
  EXPECT_EQ(g.levelChanges, 1);
  list[7].function();  // restart: at the next frame, in the race
  g.world->Tick(1.0f / 60.0f);
  EXPECT_TRUE(g.In(g.core->GS_STARTED));
  // "Show Logs" opens and closes the log viewer's panel.
  auto* logsObject = eng::GameObject::Create("Logs");
  auto* logsView = eng::GameObject::Create("View", &logsObject->transform());
  // Inactive while the panel is assigned, so the viewer wakes with its ui set; it is then expected
  // to start closed.
  logsObject->SetActive(false);
  auto* logs = logsObject->AddComponent<Ovix::MoxaToolkit::LogsDisplay>();
  logs->ui = logsView;
  logsObject->SetActive(true);
  g.app->logsDisplay = logs;
  ASSERT_FALSE(logsView->activeSelf());
  list[12].function();
  EXPECT_TRUE(logsView->activeSelf());
  list[12].function();
  EXPECT_FALSE(logsView->activeSelf());

  // A forced section is built at the next frame even though the level stays the same.
  list[9].functions[1].function();
  // The choice is only queued at this point; the list is emptied during the frames that follow.
  EXPECT_EQ(g.core->levelBuilder->debugForcedLevel.size(), 1u);
  g.world->Tick(1.0f / 60.0f);
  g.world->Tick(1.0f / 60.0f);
  // Only a generation consumes the list: a replay of the level built would have kept it.
  EXPECT_TRUE(g.core->levelBuilder->debugForcedLevel.empty());
}

TEST_F(AppControllerTest, SettingsDriveTheMixerAndTheVibrationAndAreSaved) {
  {
    Game g(dir.path(), content);
    // Both differ from what the second launch would show with everything on, so the values seen
    // there must come from the file. The sound switch is left at its default.
    g.Data().vibrationEnabled = false;
    g.Data().musicEnabled = false;
    g.saved->SaveData();
    ASSERT_TRUE(g.saved->Flush());
  }
  Game g(dir.path(), content);
  auto* go = eng::GameObject::Create("Settings");
  go->SetActive(false);
  auto* audio = go->AddComponent<Ovix::MoxaToolkit::AudioManager>();
  audio->listener.Reset(go->AddComponent<eng::AudioListener>());
  auto* settings = go->AddComponent<AppSettings>();
  settings->savedDataController = g.saved;
  settings->audioManager = audio;
  // This switch is static and may hold a value from elsewhere; forcing it on means the check after
  // activation sees a real change.
  VibrationManager::SetEnabled(true);
  go->SetActive(true);
  EXPECT_FALSE(VibrationManager::Enabled()) << "the saved switch, at creation";
  // The vibration switch is already applied on activation, while the mixer levels are read only
  // after this frame.
  g.world->Tick(1.0f / 60.0f);
  auto db = [&](const char* p) {
    // A value neither level is expected to have, so a parameter the mixer does not fill in fails
    // the comparison.
    float v = 1234;
    eng::AudioSystem::Of(*g.world).mixer().GetFloat(p, v);
    return v;
  };
  EXPECT_EQ(db("SFXVolume"), Ovix::MoxaToolkit::AudioManager::kOnDb);
  EXPECT_EQ(db("MusicVolume"), Ovix::MoxaToolkit::AudioManager::kOffDb);

  // Flips all three switches and expects each to reach both its live target and the saved record,
  // with no frame in between.
  settings->SetAudioEnabled(false);
  settings->SetMusicEnabled(true);
  settings->SetVibrationsEnabled(true);
  EXPECT_EQ(db("SFXVolume"), Ovix::MoxaToolkit::AudioManager::kOffDb);
  EXPECT_EQ(db("MusicVolume"), Ovix::MoxaToolkit::AudioManager::kOnDb);
  EXPECT_TRUE(VibrationManager::Enabled());
  EXPECT_FALSE(g.Data().audioEnabled);
  EXPECT_TRUE(g.Data().musicEnabled);
  EXPECT_TRUE(g.Data().vibrationEnabled);
}

TEST(VersionData, TextsAndTheBuildRecord) {
  VersionData v;
  v.VersionMajor = 2;
  v.VersionMinor = 14;
  v.VersionBuild = 7;
  v.CloudBuildNumber = 31;
  v.Branch = "main";
  v.CommitId = "abc1234";
  // The code packs the three numbers by thousands: 2 * 1000000 + 14 * 1000 + 7 = 2014007.
  EXPECT_EQ(v.GetVersionCode(), 2014007);
  EXPECT_EQ(v.GetVersionName(), "2.14");
  EXPECT_EQ(v.GetVersionLongName(), "2.14.7");
  EXPECT_EQ(v.GetSourceVersion(), "main-abc1234");
  EXPECT_EQ(v.GetFullDebugVersion(), "2.14.7-31-main-abc1234");

  eng::World world;
  eng::LogCapture log;
  VersionData* built = VersionUtils::GetVersionData();
  ASSERT_NE(built, nullptr);
  // Repeated lookups return the same object, which is also the one the resource loader gives for
  // "Version".
  EXPECT_EQ(VersionUtils::GetVersionData(), built);
  EXPECT_EQ(eng::Resources::LoadObject("Version"), built);
  EXPECT_EQ(built->GetVersionLongName(), "0.1.0");
  EXPECT_FALSE(built->CommitId.empty());
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
  // Outside the editor this only logs the message checked below.
  VersionUtils::SaveVersionData(*built);
  EXPECT_TRUE(log.Contains("SaveVersionData should be called only in editor (nothing done outside editor)"));
}

}  // namespace
