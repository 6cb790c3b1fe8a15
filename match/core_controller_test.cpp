#include "match/core_controller.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ambiance/ambiance_controller.h"
#include "defs/core_def_provider.h"
#include "defs/level_skin_set.h"
#include "engine/core/core.h"
#include "engine/serial/asset.h"
#include "match/match_fixture.h"
#include "match/stars_manager.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/saved_data/saved_data_inventory.h"
#include "profile/upgrades/upgradable_controller.h"
#include "race/camera/cam_controller.h"
#include "race/yields/best_score.h"
#include "race/yields/score_controller.h"
#include "rider/skin/player_skin_def.h"
#include "toolkit/pooling/pooled_object.h"
#include "toolkit/pooling/pools_manager.h"
#include "track/level_builder/build_info.h"
#include "track/level_builder/decors_add_object.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/level_builder/static_decor.h"
#include "track/sections/section.h"
#include "track/sections/spawn_pos.h"

namespace {

using Ovix::MoxaToolkit::SeededRandom;
using Ovix::MoxaToolkit::Pooling::PooledObject;
using Ovix::MoxaToolkit::Pooling::PoolsManager;

struct SkinSet : eng::Asset, ILevelSkinSet {
  eng::ObjectRef<PlayerSkinDef> skin;
  eng::Asset* GetSkinPlayer() const override { return skin.get(); }
};

// A game scene with the match, its race parts, a pool service and a three-section level:
// start (spawn points at z 2; team 0 and, optionally, team 1), middle, final (finish at z 30
// of that section). Sections are 50, 40 and 40 long.
class MatchTest : public ::testing::Test {
 public:  // the parameterised cases below break the scene from outside
  void SetUp() override {
    eng::Debug::SetStderrEnabled(false);
    prog->levels.resize(2);
    prog->levels[0].levelCount = 1;
    prog->levels[0].sectionCount = 3;  // counts the initial and final sections
    prog->levels[1].levelCount = 1;
    prog->levels[1].sectionCount = 3;
    prog->levels[0].upgradePerSkin = skinSet.get();
    skinSet->skin = skin.get();
    def->SetProgression(prog.get());
    def->teams.resize(2);
    def->player.perfectAngleThreshold = -3;
    def->player.loseAngleThreshold = 12;
    def->set_name("core");

    prog->initialSection = MakeSection("Start", 50, true);
    prog->sections = {MakeSection("Middle", 40, false)};
    prog->finalSection = MakeSection("Final", 40, false, 30);
    prog->prefabBestScore = MakeBestScore();
    def->player.prefab = match_testing::MakeRiderTemplate(world);

    game = eng::GameObject::Create("Game");
    game->AddComponent<CoreDefProvider>()->coreDef = def.get();
    // The rider reads its statistics from the nearest upgrade controller above it; only the
    // income matters to the match (x2 at level 0).
    skin->set_prefabPerTeam({SkinTemplate("Look")});
    stats.Install(*game);
    auto* pools = eng::GameObject::Create("Pools", &game->transform());
    pools->AddComponent<PoolsManager>()->poolsContainer = &pools->transform();
    eng::GameObject::Create("Ambiance", &game->transform())->AddComponent<Ambiance::AmbianceController>();
    auto* matchGo = eng::GameObject::Create("Match", &game->transform());
    matchGo->SetActive(false);
    core = matchGo->AddComponent<CoreController>();
    core->def = def.get();
    core->cam = eng::GameObject::Create("Cam", &game->transform())->AddComponent<CamController>();
    core->cam->virtualCameraGame = eng::GameObject::Create("RaceVcam", &game->transform())
                                       ->AddComponent<Ovix::MoxaToolkit::CameraRig::VirtualCamera>();
    core->scoreController = eng::GameObject::Create("Score", &game->transform())->AddComponent<ScoreController>();
    core->staticDecor = eng::GameObject::Create("Decor", &game->transform())->AddComponent<StaticDecor>();
    core->staticDecor->decorAdd = MakeDecorPiece(60);
    core->starsManager = eng::GameObject::Create("Stars", &game->transform())->AddComponent<StarsManager>();
    core->levelBuilder =
        eng::GameObject::Create("Builder", &game->transform())->AddComponent<LevelBuilderMultipleSections>();
    core->dynamicCont = &eng::GameObject::Create("Dynamic", &game->transform())->transform();
    matchGo->SetActive(true);

    for (auto [ev, name] :
         std::vector<std::pair<eng::Event<>*, const char*>>{{&core->onWarmup, "warmup"},
                                                            {&core->onGameStarted, "started"},
                                                            {&core->onSectionCompleted, "sectionCompleted"},
                                                            {&core->onSectionChanged, "sectionChanged"},
                                                            {&core->onGameWon, "won"},
                                                            {&core->onGameOver, "gameOver"},
                                                            {&core->onRevive, "revive"}}) {
      std::string n = name;
      ev->Add([this, n] { events.push_back(n); });
    }
  }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  eng::GameObject* MakeSection(const char* name, float length, bool spawns, float finish = -1) {
    auto* t = eng::GameObject::CreateIn(world.assetScene(), name);
    t->AddComponent<PooledObject>();
    auto* s = t->AddComponent<Section>();
    auto* end = eng::GameObject::Create("End", &t->transform());
    end->transform().set_localPosition({0, -5, length});
    t->AddComponent<BuildInfo>()->endPosition = &end->transform();
    if (spawns) {
      for (int team : {0, 0}) AddSpawn(t, team, 2.0f);
    }
    if (finish >= 0) {
      auto* f = eng::GameObject::Create("Finish", &t->transform());
      f->transform().set_localPosition({0, 0, finish});
      s->FinishLinePosition = &f->transform();
    }
    return t;
  }
  eng::GameObject* MakeDecorPiece(float length) {
    auto* t = eng::GameObject::CreateIn(world.assetScene(), "DecorPiece");
    auto* end = eng::GameObject::Create("End", &t->transform());
    end->transform().set_localPosition({0, 0, length});
    t->AddComponent<DecorsAddObject>()->endSection = &end->transform();
    return t;
  }
  static void AddSpawn(eng::GameObject* section, int team, float z) {
    auto* sp = eng::GameObject::Create("Spawn", &section->transform());
    sp->transform().set_localPosition({0, 1, z});
    sp->AddComponent<SpawnPos>()->teamIdx = team;
  }
  eng::GameObject* MakeBestScore() {
    auto* t = eng::GameObject::CreateIn(world.assetScene(), "BestScore");
    auto* b = t->AddComponent<BestScore>();
    b->flagObject = eng::GameObject::Create("Flag", &t->transform());
    b->lineObject = eng::GameObject::Create("Line", &t->transform());
    return t;
  }
  // A skin template: just the skin component, enough for a character to wear it.
  CharacterSkin* SkinTemplate(const char* name) {
    return eng::GameObject::CreateIn(world.assetScene(), name)->AddComponent<CharacterSkin>();
  }
  // Carries the rider down the piste, as a ride would, and refreshes its distance as the race
  // screen does (the fixture's sections have no ground to ride on).
  void Ride(float metres) {
    eng::Transform& t = core->CurrentPlayer()->transform();
    t.set_position(t.position() + eng::Vector3(0, 0, metres));
    core->CurrentPlayer()->playerMovement->GetPositionZ();
  }

  // Frames until the state changes (or a cap).
  void RunUntilLeft(const GameStateType& state, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && core->GameStateMachine.CurrentState() == &state; ++i) world.Tick(1.0f / 60.0f);
  }
  bool In(const GameStateType& s) const { return core->GameStateMachine.CurrentState() == &s; }
  const GameStateType* State() const { return core->GameStateMachine.CurrentState(); }

  eng::World world;
  eng::LogCapture log;
  std::unique_ptr<CoreDef> def = std::make_unique<CoreDef>();
  std::unique_ptr<ProgressionDef> prog = std::make_unique<ProgressionDef>();
  std::unique_ptr<PlayerSkinDef> skin = std::make_unique<PlayerSkinDef>();
  match_testing::FixedStats stats{{"income", 2}, {"fuel", 5}};
  std::unique_ptr<SkinSet> skinSet = std::make_unique<SkinSet>();
  eng::GameObject* game = nullptr;
  CoreController* core = nullptr;
  std::vector<std::string> events;
};

TEST_F(MatchTest, AWholeRaceRunsFromWarmUpToTheFinishLine) {
  EXPECT_EQ(State(), nullptr);
  core->Prewarmup();
  EXPECT_TRUE(In(core->GS_PREWARMUP));
  core->Warmup(0, 0);
  ASSERT_TRUE(In(core->GS_WARMUP));
  EXPECT_EQ(events, (std::vector<std::string>{"warmup"}));

  // The race is built: level, rider on its team-0 spawn, camera, stars, decor, ambiance.
  Player* player = core->CurrentPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->transform().parent(), core->dynamicCont.get());
  EXPECT_EQ(core->levelBuilder->sectionInstances.size(), 3u);
  EXPECT_EQ(core->levelBuilder->player.get(), player);
  EXPECT_EQ(core->CurrentSection()->player.get(), player);
  PlayerMovement* m = player->playerMovement.get();
  EXPECT_FLOAT_EQ(m->startPosZ, 2.0f);
  EXPECT_FLOAT_EQ(m->finishPosZ, 50 + 40 + 30 - 2.0f);
  EXPECT_FLOAT_EQ(m->perfectAngleThreshold, -3.0f);
  EXPECT_FLOAT_EQ(m->loseAngleThreshold, 12.0f);
  EXPECT_FLOAT_EQ(player->transform().position().z, 2.0f);
  // The decor strip reaches 100 beyond the race's length, in pieces of 60.
  ASSERT_EQ(core->staticDecor->listDecors.size(), 4u);
  EXPECT_GE(core->staticDecor->listDecors.back()->endSection->position().z, m->finishPosZ + 100);
  EXPECT_EQ(core->cam->player.get(), player);
  EXPECT_EQ(core->cam->virtualCameraGame->follow.get(), &player->transform());
  EXPECT_EQ(core->starsManager->core.get(), core);  // the stars were set up for this race
  EXPECT_EQ(Ambiance::AmbianceController::Instance()->CurrentLevelIdx(), 0);
  ASSERT_EQ(core->Teams().size(), 1u);
  EXPECT_EQ(core->Teams()[0].Characters().size(), 1u);
  EXPECT_EQ(core->AllCharacters().size(), 1u);
  EXPECT_EQ(core->playerSkinDef(), skin.get());  // the skin bound to the level's upgrade set
  EXPECT_EQ(player->character->CurrentSkinDef(), skin.get());
  EXPECT_EQ(core->bestScoreObject(), nullptr);  // no best distance yet

  // Waiting behind the menu: nothing moves, input reaches nobody.
  world.Run(30);
  EXPECT_EQ(m->GetPositionZ(), 0);
  EXPECT_FALSE(m->canMove());
  EXPECT_EQ(core->GetCurrentInputsListener(), nullptr);

  core->Go();
  EXPECT_TRUE(In(core->GS_STARTED));
  EXPECT_TRUE(log.Contains("Enter Game"));
  EXPECT_TRUE(player->character->Started);
  EXPECT_TRUE(core->CurrentSection()->isRunning);
  EXPECT_EQ(core->GetCurrentInputsListener(), static_cast<IInputsListener*>(player));

  EXPECT_TRUE(m->canMove());
  world.Run(30);
  player->WinTrigger();  // as the finish line does
  EXPECT_TRUE(In(core->GS_WON));
  EXPECT_TRUE(log.Contains("VICTORY"));
  EXPECT_FALSE(m->canMove());
  EXPECT_EQ(events, (std::vector<std::string>{"warmup", "started", "won"}));
  EXPECT_EQ(core->cam->virtualCameraGame->follow.get(), &player->transform());  // a win keeps framing the rider
  EXPECT_EQ(core->GetCurrentInputsListener(), nullptr);

  // A lost race cannot follow a won one; a second win is ignored.
  m->onGameOver.Invoke();
  player->WinTrigger();
  EXPECT_TRUE(In(core->GS_WON));
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(MatchTest, GoOutsideWarmUpOnlyLogsAnError) {
  const char* error = "state is not in warmup and should not be able to Go().";
  core->Go();
  EXPECT_EQ(State(), nullptr);
  EXPECT_EQ(log.CountContaining(error), 1);
  core->Prewarmup();
  core->Go();
  EXPECT_TRUE(In(core->GS_PREWARMUP));
  core->Warmup(0, 0);
  int goes = 0;
  core->CurrentPlayer()->character->onGo.Add([&] { ++goes; });
  core->Go();
  core->Go();  // twice: the second only logs
  EXPECT_TRUE(In(core->GS_STARTED));
  EXPECT_EQ(log.CountContaining(error), 3);
  EXPECT_EQ(events, (std::vector<std::string>{"warmup", "started"}));
  EXPECT_EQ(goes, 1);
  EXPECT_TRUE(core->CurrentPlayer()->playerMovement->canMove());
}

TEST_F(MatchTest, GameOverThenReviveOnce) {
  core->Prewarmup();
  core->Warmup(0, 0);
  core->Go();
  world.Run(20);
  Player* player = core->CurrentPlayer();
  int goes = 0;
  player->character->onGo.Add([&] { ++goes; });
  core->DebugLose();  // GameOver
  EXPECT_TRUE(In(core->GS_GAME_OVER));
  EXPECT_TRUE(log.Contains("GAME OVER"));
  player->ForceGameOver();  // a second signal is ignored
  core->DebugWin();         // and a lost race cannot be won
  EXPECT_TRUE(In(core->GS_GAME_OVER));
  EXPECT_EQ(events, (std::vector<std::string>{"warmup", "started", "gameOver"}));
  EXPECT_EQ(core->cam->virtualCameraGame->follow.get(), nullptr);  // the view stays where it was
  EXPECT_EQ(core->GetCurrentInputsListener(), nullptr);

  ASSERT_TRUE(core->CanRevive());
  core->Revive();
  EXPECT_TRUE(In(core->GS_STARTED));
  EXPECT_FALSE(core->CanRevive());
  EXPECT_EQ(goes, 1);  // EnterGame ran again
  EXPECT_EQ(events.back(), "revive");
  EXPECT_EQ(log.CountContaining("Enter Game"), 2);

  // The next warm-up gives the race its revive back.
  core->Prewarmup();
  core->Warmup(0, 0);
  EXPECT_TRUE(core->CanRevive());
}

TEST_F(MatchTest, WarmupSeedRules) {
  prog->removePreviousSectionsForNextGame = true;
  // First warm-up at index 0: the same index as the initial one, but nothing is built yet.
  const int32_t creationSeed = core->currentSeed;
  core->Prewarmup();
  core->Warmup(0, 0);
  EXPECT_EQ(core->currentSeed, creationSeed);  // replay on: the seed drawn at creation stays
  EXPECT_EQ(log.CountContaining("[Section] Generated seed: " + std::to_string(creationSeed)), 1);
  auto* builder = core->levelBuilder.get();
  eng::Transform* levelRoot = builder->root();
  ASSERT_NE(levelRoot, nullptr);
  EXPECT_TRUE(builder->previousSectionsToRemove.empty());  // not prepared
  const auto levelZeroTemplates = builder->currentLevelPrefabs;
  // A reset shows as sections hidden again, their content to be filled anew.
  auto resetSince = [&] {
    for (auto& s : builder->sectionInstances)
      if (s->gameObject().activeSelf() || s->collectibleIsGenerate()) return false;
    return true;
  };

  // Same index after a game over: same seed, sections only reset.
  core->Go();
  world.Tick(0.01f);
  EXPECT_TRUE(builder->sectionInstances[0]->collectibleIsGenerate());  // streamed in
  core->DebugLose();
  core->Prewarmup();
  core->Warmup(0, 0);
  EXPECT_EQ(core->currentSeed, creationSeed);
  EXPECT_EQ(builder->root(), levelRoot);
  EXPECT_TRUE(resetSince());
  world.Tick(0.01f);
  EXPECT_EQ(builder->root(), levelRoot);  // the built level stayed
  EXPECT_EQ(levelRoot->parent(), core->dynamicCont.get());
  EXPECT_TRUE(builder->sectionInstances[0]->gameObject().activeSelf());  // streamed in again

  // Replay off: a new seed from the level's generator, yet the sections are still only reset.
  prog->replaySameLevelsAfterGameOver = false;
  SeededRandom expected = core->random;
  const int32_t next = expected.Next();
  core->Warmup(0, 0);
  EXPECT_EQ(core->currentSeed, next);
  EXPECT_EQ(builder->root(), levelRoot);
  EXPECT_TRUE(resetSince());

  // A new index: prepared, a new seed drawn from the previous level's generator, rebuilt.
  expected = core->random;
  const int32_t forNewLevel = expected.Next();
  core->Warmup(1, 0);
  EXPECT_EQ(builder->previousSectionsToRemove, levelZeroTemplates);  // prepared
  EXPECT_EQ(core->currentSeed, forNewLevel);
  EXPECT_NE(builder->root(), levelRoot);
  EXPECT_EQ(core->CurrentLevelIdx(), 1);
  EXPECT_EQ(core->CurrentLevelDef(), &prog->levels[1]);
  // The new level replaced the old one (released at the end of the frame).
  world.Tick(0.01f);
  EXPECT_EQ(core->dynamicCont->childCount(), 2);  // level root and rider

  // A forced seed wins every time.
  prog->levels[1].useSeedForce = true;
  prog->levels[1].seedForce = 77;
  core->Warmup(1, 0);
  core->Warmup(1, 0);
  EXPECT_EQ(core->currentSeed, 77);
  EXPECT_EQ(log.CountContaining("[Section] Use seed force: 77"), 2);
}

// A replay of the same level clears what the last race left under the dynamic container: a
// pooled effect goes back to its pool whole (destroying it would break the pool), anything
// else is destroyed.
TEST_F(MatchTest, AReplayReleasesPooledLeftoversAndDestroysTheRest) {
  auto* fxTemplate = eng::GameObject::CreateIn(world.assetScene(), "Splash");
  fxTemplate->AddComponent<PooledObject>();
  eng::GameObject::Create("Drops", &fxTemplate->transform());
  core->Prewarmup();
  core->Warmup(0, 0);
  core->Go();
  eng::GameObject* splash = PoolsManager::InstantiatePrefab(fxTemplate, core->dynamicCont.get());
  eng::ObjectRef<eng::GameObject> plain(eng::GameObject::Create("Leftover", core->dynamicCont.get()));
  ASSERT_NE(splash, nullptr);
  eng::ObjectRef<PooledObject> pooled(splash->GetComponent<PooledObject>());
  core->DebugLose();
  core->Prewarmup();
  core->Warmup(0, 0);  // the same level: it stays built
  world.Tick(1.0f / 60.0f);
  ASSERT_TRUE(pooled) << "the pooled effect was destroyed";
  EXPECT_FALSE(pooled->Used());
  EXPECT_NE(pooled->transform().Find("Drops"), nullptr) << "and kept its parts for its next play";
  EXPECT_FALSE(plain);
  EXPECT_EQ(log.CountContaining("destroyed whereas not ready"), 0);
  EXPECT_EQ(PoolsManager::InstantiatePrefab(fxTemplate, core->dynamicCont.get()), &pooled->gameObject());
}

TEST_F(MatchTest, TheSameSeedRebuildsTheSameLevel) {
  prog->sections = {prog->sections[0], MakeSection("Other", 25, false)};
  prog->levels[0].sectionCount = 8;
  prog->levels[0].useSeedForce = true;
  prog->levels[0].seedForce = 1234;
  auto names = [&] {
    std::vector<std::string> out;
    for (auto& s : core->levelBuilder->sectionInstances) out.push_back(s->gameObject().name().substr(0, 5));
    return out;
  };
  auto mirrors = [&] {
    std::vector<bool> out;
    for (auto& s : core->levelBuilder->sectionInstances) out.push_back(s->transform().localScale().x < 0);
    return out;
  };
  core->Warmup(0, 0);
  auto first = names();
  auto firstMirrors = mirrors();
  eng::Transform* firstRoot = core->levelBuilder->root();
  core->Warmup(1, 0);
  core->Warmup(0, 0);  // a different level in between: rebuilt from the same seed
  EXPECT_NE(core->levelBuilder->root(), firstRoot);
  EXPECT_EQ(names(), first);
  EXPECT_EQ(mirrors(), firstMirrors);
  EXPECT_EQ(first.size(), 8u);
}

TEST_F(MatchTest, BestScoreMarkers) {
  // No best distance: no marker.
  core->Warmup(0, 0);
  EXPECT_EQ(core->bestScoreObject(), nullptr);

  // A best distance: a marker with its line at startPosZ + best.
  core->Warmup(0, 40);
  BestScore* warm = core->bestScoreObject();
  ASSERT_NE(warm, nullptr);
  EXPECT_FLOAT_EQ(warm->transform().position().z, 2.0f + 40.0f);
  EXPECT_TRUE(warm->lineObject->activeSelf());
  EXPECT_FALSE(warm->flagObject->activeSelf());

  // Lost short of it: the warm-up marker stays, a flagged one is left at the rider.
  core->Go();
  Ride(10);
  core->DebugLose();
  EXPECT_FALSE(core->makeBestScore());
  BestScore* lost = core->bestScoreObject();
  ASSERT_NE(lost, warm);
  EXPECT_TRUE(lost->flagObject->activeSelf());
  EXPECT_FALSE(lost->lineObject->activeSelf());
  Player* player = core->CurrentPlayer();
  EXPECT_FLOAT_EQ(lost->transform().position().z, player->transform().position().z);
  EXPECT_FLOAT_EQ(lost->flagObject->transform().position().z, player->transform().position().z + 4.0f);
  eng::ObjectRef<BestScore> warmRef(warm);
  world.Tick(0.01f);
  EXPECT_TRUE(warmRef);

  // Lost beyond it: the warm-up marker goes.
  core->Prewarmup();
  core->Warmup(0, 5);
  eng::ObjectRef<BestScore> warm2(core->bestScoreObject());
  core->Go();
  Ride(10);
  core->DebugLose();
  EXPECT_TRUE(core->makeBestScore());
  world.Tick(0.01f);
  EXPECT_FALSE(warm2);
  EXPECT_TRUE(core->bestScoreObject()->flagObject->activeSelf());
}

TEST_F(MatchTest, SectionChangesAndAWinInsideTheTransition) {
  core->Warmup(0, 0);
  core->Go();
  Player* player = core->CurrentPlayer();
  int goes = 0;
  player->character->onGo.Add([&] { ++goes; });
  core->EndSection();
  EXPECT_TRUE(In(core->GS_SECTION_ENDING));
  EXPECT_EQ(core->GetCurrentInputsListener(), nullptr);
  RunUntilLeft(core->GS_SECTION_ENDING);
  ASSERT_TRUE(In(core->GS_SECTION_TRANSTION));
  EXPECT_EQ(core->levelBuilder->CurrentSectionIndex, 1);
  RunUntilLeft(core->GS_SECTION_TRANSTION);
  EXPECT_TRUE(In(core->GS_STARTED));
  EXPECT_EQ(goes, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"warmup", "started", "sectionCompleted", "sectionChanged"}));

  core->EndSection();
  RunUntilLeft(core->GS_SECTION_ENDING);
  RunUntilLeft(core->GS_SECTION_TRANSTION);
  ASSERT_EQ(core->levelBuilder->CurrentSectionIndex, 2);  // the last one
  events.clear();
  core->EndSection();
  RunUntilLeft(core->GS_SECTION_ENDING);
  // No further section: the win happens inside the transition's start, before its event.
  EXPECT_TRUE(In(core->GS_WON));
  EXPECT_EQ(events, (std::vector<std::string>{"sectionCompleted", "won", "sectionChanged"}));
  world.Run(120);
  EXPECT_TRUE(In(core->GS_WON));  // and the machine stays there
}

TEST_F(MatchTest, SectionTimersUseTheDefinitionDurations) {
  def->sectionEndingDuration = 0.2f;
  def->sectionTransitionDuration = 0.3f;
  core->Warmup(0, 0);
  core->Go();
  core->EndSection();
  int frames = 0;
  while (In(core->GS_SECTION_ENDING) && frames < 1000) {
    world.Tick(0.05f);
    ++frames;
  }
  EXPECT_EQ(frames, 5);  // strictly more than 0.2 s
  frames = 0;
  while (In(core->GS_SECTION_TRANSTION) && frames < 1000) {
    world.Tick(0.05f);
    ++frames;
  }
  EXPECT_EQ(frames, 7);  // strictly more than 0.3 s
}

TEST_F(MatchTest, CurrenciesWonInARace) {
  core->Warmup(0, 0);
  core->Go();
  std::vector<std::pair<int, eng::GameObject*>> paid;
  core->currenciesController.onWinCurrencies.Add([&](int32_t n, eng::GameObject* from) { paid.push_back({n, from}); });
  Player* player = core->CurrentPlayer();
  player->CollectCurrency(1);  // income x2
  player->CollectCurrency(3);
  core->WinCurrenciesRaw(10);
  player->transform().set_position(player->transform().position() + eng::Vector3(0, 0, 21));
  player->playerMovement->GetPositionZ();  // as the race screen does each frame
  core->WinCurrencyDistance();
  const int distance = 2 * 21;
  EXPECT_EQ(core->currenciesController.CurrenciesWon(), 2 + 6 + 10 + distance);
  ASSERT_EQ(paid.size(), 4u);
  EXPECT_EQ(paid[0].first, 2);
  EXPECT_EQ(paid[0].second, &player->gameObject());
  EXPECT_EQ(paid[3].first, distance);
  core->scoreController->IncScore((int64_t{1} << 32) + 7);
  EXPECT_EQ(core->GetCurrenciesToWin(), 7);  // truncated to 32 bits
  core->Prewarmup();
  EXPECT_EQ(core->currenciesController.CurrenciesWon(), 0);
  EXPECT_EQ(core->scoreController->Score(), 0);
  EXPECT_EQ(core->CurrentPlayer(), nullptr);
  EXPECT_TRUE(core->AllCharacters().empty());
}

TEST_F(MatchTest, TeamsFollowTheSpawnPointsAndTheSkinCanChange) {
  AddSpawn(prog->initialSection.get(), 1, 3.0f);
  core->Warmup(0, 0);
  ASSERT_EQ(core->Teams().size(), 2u);
  EXPECT_EQ(core->Teams()[1].Index(), 1);
  EXPECT_TRUE(core->Teams()[1].Characters().empty());
  Player* player = core->CurrentPlayer();
  EXPECT_EQ(player->character->teamHandler->TeamIdx(), 0);  // the player starts on team 0
  PlayerSkinDef other;
  other.set_prefabPerTeam({SkinTemplate("OtherLook")});
  core->SetPlayerSkin(&other);
  EXPECT_EQ(core->playerSkinDef(), &other);
  EXPECT_EQ(player->character->CurrentSkinDef(), &other);
  core->Warmup(0, 0);  // the level's skin comes back at the next warm-up
  EXPECT_EQ(core->playerSkinDef(), skin.get());
}

TEST_F(MatchTest, AWarmUpWithoutATeamZeroSpawnStops) {
  auto* start = MakeSection("Lonely", 50, false);
  AddSpawn(start, 1, 3.0f);  // team 1 only: one team, index 1 beyond it
  prog->initialSection = start;
  core->Warmup(0, 0);
  EXPECT_TRUE(log.Contains("has no spawn point of team 0"));
  EXPECT_TRUE(events.empty());  // no onWarmup
  EXPECT_TRUE(In(core->GS_WARMUP));
}

TEST_F(MatchTest, TeamsAreCountedNotNumbered) {
  auto* start = MakeSection("Gap", 50, false);
  AddSpawn(start, 0, 2.0f);
  AddSpawn(start, 2, 3.0f);  // teams 0 and 2: two teams (indices must run without gaps)
  prog->initialSection = start;
  core->Warmup(0, 0);
  ASSERT_EQ(core->Teams().size(), 2u);
  EXPECT_EQ(events, (std::vector<std::string>{"warmup"}));  // the player takes team 0 and races
  EXPECT_FLOAT_EQ(core->CurrentPlayer()->transform().position().z, 2.0f);
}

TEST_F(MatchTest, WarmUpWithAnUnknownLevelLogsAndStaysPut) {
  core->Prewarmup();
  core->Warmup(5, 0);  // levels cover 0 and 1; no loop list
  EXPECT_TRUE(log.Contains("levelsLoopEnd is empty"));
  EXPECT_TRUE(In(core->GS_PREWARMUP));
  EXPECT_EQ(core->CurrentLevelIdx(), 0);
}

// A warm-up that stops leaves no rider that can move, win or lose: Go() must not start it.
struct BrokenWarmup {
  const char* name;
  void (*breakIt)(MatchTest&);
  const char* reason;
};
class GoAfterAFailedWarmUp : public MatchTest, public ::testing::WithParamInterface<BrokenWarmup> {};

TEST_P(GoAfterAFailedWarmUp, IsRefusedWithTheReasonAndStaysInWarmUp) {
  GetParam().breakIt(*this);
  core->Warmup(0, 0);
  ASSERT_TRUE(In(core->GS_WARMUP));
  core->Go();
  EXPECT_TRUE(In(core->GS_WARMUP));
  EXPECT_TRUE(events.empty());
  const std::string refused = "Go() refused: the warm-up failed: ";
  ASSERT_EQ(log.CountContaining(refused), 1);
  for (const auto& e : log.entries()) {
    if (e.text.find(refused) == std::string::npos) continue;
    EXPECT_NE(e.text.find(GetParam().reason), std::string::npos) << e.text;
  }
  Player* p = core->CurrentPlayer();
  EXPECT_TRUE(!p || !p->playerMovement->canMove());
}

INSTANTIATE_TEST_SUITE_P(
    Match, GoAfterAFailedWarmUp,
    ::testing::Values(BrokenWarmup{"NoTeamZeroSpawn",
                                   [](MatchTest& t) {
                                     auto* start = t.MakeSection("Lonely", 50, false);
                                     MatchTest::AddSpawn(start, 1, 3.0f);
                                     t.prog->initialSection = start;
                                   },
                                   "has no spawn point of team 0"},
                      BrokenWarmup{"NoPlayerPrefab", [](MatchTest& t) { t.def->player.prefab = nullptr; },
                                   "CoreDef core has no player prefab: the warm-up stops"},
                      BrokenWarmup{"PrefabWithoutAPlayer",
                                   [](MatchTest& t) {
                                     t.def->player.prefab = eng::GameObject::CreateIn(t.world.assetScene(), "Empty");
                                   },
                                   "The player prefab Empty lacks a Player"},
                      BrokenWarmup{"NoDynamicContainer", [](MatchTest& t) { t.core->dynamicCont = nullptr; },
                                   "needs a levelBuilder and a dynamicCont"}),
    [](const ::testing::TestParamInfo<BrokenWarmup>& i) { return std::string(i.param.name); });

TEST_F(MatchTest, AWarmUpThatSucceedsAfterAFailedOneCanGo) {
  eng::GameObject* prefab = def->player.prefab.get();
  def->player.prefab = nullptr;
  core->Warmup(0, 0);
  core->Go();
  EXPECT_TRUE(In(core->GS_WARMUP));
  def->player.prefab = prefab;
  core->Warmup(0, 0);
  core->Go();
  EXPECT_TRUE(In(core->GS_STARTED));
  EXPECT_EQ(events, (std::vector<std::string>{"warmup", "started"}));
}

}  // namespace
