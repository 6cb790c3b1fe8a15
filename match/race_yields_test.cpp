// What a race yields, on the shipped content: coins, scoring targets, stars, the finish gate.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "defs/register_defs.h"
#include "engine/core/core.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "match/core_controller.h"
#include "match/match_fixture.h"
#include "match/register_match.h"
#include "match/stars_manager.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/upgrades/register_profile_upgrades.h"
#include "profile/upgrades/upgradable_controller.h"
#include "race/camera/cam_controller.h"
#include "race/camera/register_race_camera.h"
#include "race/characters/register_race_characters.h"
#include "race/level/standalone_level.h"
#include "race/yields/best_score.h"
#include "race/yields/finish_line_trigger.h"
#include "race/yields/register_race_yields.h"
#include "race/yields/sample_target.h"
#include "race/yields/score_controller.h"
#include "rider/movement/register_rider_movement.h"
#include "rider/skin/player_skin_def.h"
#include "toolkit/damageable/damageable.h"
#include "track/curves/bezier.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/level_builder/piste_centre_line.h"
#include "track/level_builder/static_decor.h"
#include "track/sections/track_object_slot.h"

namespace {

using match_testing::ContentDir;

// The shipped level 0 under a match, with a rider built here (the game has no rider template
// yet): income x2, fuel 5, and a score statistic worth 10 per target.
class ShippedRace : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Debug::SetStderrEnabled(false);
    RegisterDefs();
    RegisterRaceCharacters();
    RegisterRiderMovement();
    RegisterRaceCamera();
    RegisterRaceYields();
    RegisterMatchComponents();
    RegisterProfileUpgrades();
    ASSERT_TRUE(level.ok());
    eng::GameObject* game = &level.builder().transform().parent()->gameObject();
    stats.Install(*game);
    level.def()->player.prefab = match_testing::MakeRiderTemplate(world, {.body = true});

    auto* matchGo = eng::GameObject::Create("Match", &game->transform());
    matchGo->SetActive(false);
    core = matchGo->AddComponent<CoreController>();
    core->def = level.def();
    core->scoreController = eng::GameObject::Create("Score", &game->transform())->AddComponent<ScoreController>();
    core->starsManager = eng::GameObject::Create("Stars", &game->transform())->AddComponent<StarsManager>();
    auto* mult = eng::GameObject::Create("ScoreValue", &game->transform())->AddComponent<UpgradableFloatValue>();
    mult->type = "score";
    core->starsManager->scoreMultiplier = mult;
    core->levelBuilder = &level.builder();
    core->dynamicCont = &level.dynamicCont();
    matchGo->SetActive(true);
    core->onGameWon.Add([this] { ++wins; });
    core->currenciesController.onWinCurrencies.Add([this](int32_t n, eng::GameObject*) { paid += n; });
  }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // The racing line: every ground's centre line, section after section, sampled every metre or so.
  std::vector<eng::Vector3> RacingLine() {
    std::vector<eng::Vector3> out;
    for (auto& s : level.builder().sectionInstances)
      for (auto& g : s->grounds) {
        Trajectory* traj = g.get();
        // k / 40 runs from 0 to 0.975. The end of a curve is left out because the next curve,
        // where it joins on, yields that point at k = 0.
        for (int c = 0; c < traj->GetCurvesCount(); ++c)
          for (int k = 0; k < 40; ++k)
            out.push_back(Bezier::CalculateCubicBezierPoint(static_cast<float>(k) / 40, traj->GetCurveIndex(c)));
      }
    return out;
  }
  std::vector<SampleTarget*> Targets() {
    // The list may hold inactive targets, which is why Ride tests activeInHierarchy before
    // steering to one.
    return level.builder().root()->gameObject().GetComponentsInChildren<SampleTarget>(true);
  }

  // Carries the rider along the line; a skilled rider also leaves it for every target in
  // reach (a jump to a banner, a steer through a gate or into a balloon), as many times as the
  // target needs. The coins on the line pay as the rider passes through them. Stops when the
  // race ends.
  void Ride(bool skilled) {
    Ride([skilled](SampleTarget*) { return skilled ? 4 : 0; });
  }
  // `touches` says how many times to touch a target in reach (once each, while it stands).
  void Ride(const std::function<int(SampleTarget*)>& touches) {
    Player* p = core->CurrentPlayer();
    p->onWinCurrency.Add(p, [this](int32_t amount) {
      ++coins;
      EXPECT_EQ(amount, 2);  // one coin at income x2
    });
    auto at = [&](const eng::Vector3& pos) {
      p->transform().set_position(pos);
      world.Tick(1.0f / 60.0f);
      p->playerMovement->GetPositionZ();
    };
    std::set<SampleTarget*> touched;
    for (const eng::Vector3& point : RacingLine()) {
      if (!core->GameStateMachine.CurrentState() || !In(core->GS_STARTED)) return;
      at(point + eng::Vector3(0, 0.6f, 0));
      for (SampleTarget* t : Targets()) {
        if (!t->gameObject().activeInHierarchy() || glm::distance(t->transform().position(), point) >= 10.0f ||
            touched.count(t))
          continue;
        touched.insert(t);
        for (int n = touches(t); n > 0 && t->gameObject().activeInHierarchy(); --n) {
          at(t->transform().TransformPoint(
              eng::Vector3(0, t->gameObject().name().find("gate") != std::string::npos ? 1.2f : 0.0f, 0)));
          at(point + eng::Vector3(0, 0.6f, 0));
        }
      }
    }
  }
  bool In(const GameStateType& s) const { return core->GameStateMachine.CurrentState() == &s; }

  eng::World world{eng::WorldConfig{.contentDir = ContentDir(), .seed = 3}};
  eng::LogCapture log;
  StandaloneLevel level;
  match_testing::FixedStats stats{{"income", 2}, {"fuel", 5}, {"score", 10}};
  CoreController* core = nullptr;
  int wins = 0;
  int coins = 0;
  int64_t paid = 0;
};

TEST_F(ShippedRace, TheRacingLineScoresNothingAndASkilledRideTakesThreeStars) {
  core->Prewarmup();
  core->Warmup(0, 0);
  ASSERT_TRUE(In(core->GS_WARMUP));
  StarsManager* stars = core->starsManager.get();
  const auto targets = Targets();
  // Guards the score checks below, which would prove little on a level with hardly a target: with
  // none, maximum and score could both be 0.
  ASSERT_GE(targets.size(), 5u);
  EXPECT_EQ(stars->maxScore, 10 * static_cast<int32_t>(targets.size()));  // every section's targets, 10 each
  EXPECT_EQ(stars->StarsRatios(), (std::vector<float>{0.35f, 0.65f, 0.9f}));
  core->Go();

  // Down the middle: coins, the finish gate, and no target at all.
  Ride(false);
  EXPECT_TRUE(In(core->GS_WON));
  EXPECT_EQ(wins, 1);
  // Without this, the two equalities that follow would also hold for a ride that picked up
  // nothing.
  EXPECT_GT(coins, 10);
  EXPECT_EQ(core->currenciesController.CurrenciesWon(), 2 * coins);
  // The same money seen from the other side: the payments sent through the event must add up to
  // the controller's total.
  EXPECT_EQ(paid, 2 * coins);
  EXPECT_EQ(core->scoreController->Score(), 0);
  EXPECT_EQ(stars->GetStarsCount(core->scoreController->Score()), 0);
  // Becomes the best distance handed to the second Warmup.
  const int64_t distance = core->CurrentPlayer()->playerMovement->positionZ();
  EXPECT_GT(distance, 300);

  // The same level again, ridden for the targets: they are back, and all of them fall.
  core->Prewarmup();
  core->Warmup(0, distance);
  // The warm-up must have cleared the first race's total. The fixture's paid still holds it, so it
  // is not compared again.
  EXPECT_EQ(core->currenciesController.CurrenciesWon(), 0);
  core->Go();
  // Restarted because CurrenciesWon now covers the second race alone.
  coins = 0;
  Ride(true);
  EXPECT_TRUE(In(core->GS_WON));
  EXPECT_EQ(wins, 2);
  for (SampleTarget* t : Targets()) EXPECT_TRUE(t->broken()) << t->gameObject().name();
  // The maximum is 10 for each target, so equality means that the whole set has paid: six targets
  // would make 60.
  EXPECT_EQ(core->scoreController->Score(), stars->maxScore);
  EXPECT_EQ(stars->GetStarsCount(core->scoreController->Score()), 3);
  EXPECT_EQ(core->currenciesController.CurrenciesWon(), 2 * coins);
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
}

TEST_F(ShippedRace, TwoTouchTargetsScoreHalfThenBreakAndComeBackWholeOnAReplay) {
  core->Prewarmup();
  core->Warmup(0, 0);
  core->Go();
  // Every target with two hit points: the first in reach is touched twice, every other once.
  // The gates have one and break at the first touch.
  SampleTarget* twice = nullptr;
  std::vector<SampleTarget*> once, boosted;
  int64_t expected = 0;
  Ride([&](SampleTarget* t) {
    const Ovix::Damageable::Damageable* d = t->damageable.get();
    PlayerMovement* m = core->CurrentPlayer()->playerMovement.get();
    if (!d) return 0;
    if (d->InitHp() == 2 && twice && boosted.empty()) m->TakeBoost();  // one boosted touch at least
    if (m->inBoost() || m->isDiving()) {                               // a boosted touch deals two: it breaks at once
      boosted.push_back(t);
      expected += t->points();
      return 1;
    }
    if (d->InitHp() == 1) {
      expected += t->points();
      return 1;
    }
    EXPECT_EQ(d->InitHp(), 2) << t->gameObject().name();
    if (!twice) {
      twice = t;
      expected += t->points();
      return 2;
    }
    once.push_back(t);
    expected += t->points() / 2;
    return 1;
  });
  ASSERT_TRUE(In(core->GS_WON));
  ASSERT_TRUE(twice);
  ASSERT_FALSE(once.empty());
  EXPECT_TRUE(twice->broken());
  for (SampleTarget* t : once) {
    EXPECT_FALSE(t->broken()) << t->gameObject().name();
    EXPECT_TRUE(t->gameObject().activeSelf());
  }
  for (SampleTarget* t : boosted) EXPECT_TRUE(t->broken()) << t->gameObject().name();
  EXPECT_FALSE(boosted.empty());
  EXPECT_EQ(core->scoreController->Score(), expected);
  EXPECT_LT(core->scoreController->Score(), core->starsManager->maxScore);

  // The replay brings every target back whole as the rider comes near, and the two touches
  // break it again.
  core->Prewarmup();
  core->Warmup(0, 100);
  core->Go();
  int seen = 0;
  Ride([&](SampleTarget* t) {
    ++seen;
    EXPECT_FALSE(t->broken()) << t->gameObject().name();
    if (t->damageable) {
      EXPECT_TRUE(t->damageable->AtMax()) << t->gameObject().name();
    }
    return t == twice ? 2 : 0;
  });
  EXPECT_EQ(seen, static_cast<int>(Targets().size()));
  EXPECT_TRUE(twice->broken());
  EXPECT_EQ(core->scoreController->Score(), twice->points());
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
}

TEST_F(ShippedRace, DistanceIsCountedDownThePisteNeverBackwardsNorPastTheFinish) {
  core->Prewarmup();
  core->Warmup(2, 0);
  // This layout of level 3 turns (a Z-counted distance would come short of the piste).
  float widest = 0;
  for (auto& s : level.builder().sectionInstances) {
    float lo = 0, hi = 0;
    if (PisteHeadingRange(*s, lo, hi)) widest = std::max({widest, -lo, hi});
  }
  ASSERT_GT(widest, 40.0f);
  core->Go();
  Player* p = core->CurrentPlayer();
  PlayerMovement* m = p->playerMovement.get();
  const PisteCentreLine& piste = level.builder().Piste();
  ASSERT_EQ(m->piste, &piste);
  const float finishZ = level.builder().LastSection()->FinishLinePosition->position().z;
  EXPECT_GT(m->finishPosZ, finishZ - p->transform().position().z + 5.0f);

  // Down the middle, then 30 m back up and down again, 5 m to the side: the distance follows
  // the line, never drops, never passes the finish, and the pay is income x distance.
  int32_t cursor = -1, previous = 0;
  const auto line = RacingLine();
  std::vector<eng::Vector3> ride(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(line.size() / 2));
  ride.insert(ride.end(), ride.rbegin(), ride.rbegin() + 120);
  ride.insert(ride.end(), line.begin() + static_cast<std::ptrdiff_t>(line.size() / 2) - 120, line.end());
  for (const eng::Vector3& point : ride) {
    if (!In(core->GS_STARTED)) break;
    const eng::Vector3 side = glm::cross(piste.DirectionAt(piste.DistanceAlong(point, cursor)), eng::Vector3(0, 1, 0));
    p->transform().set_position(point + side * 5.0f + eng::Vector3(0, 0.6f, 0));
    world.Tick(1.0f / 60.0f);
    const int32_t d = m->GetPositionZ();
    ASSERT_GE(d, previous);
    ASSERT_LE(d, static_cast<int32_t>(m->finishPosZ));
    ASSERT_LE(m->ratioDistance(), 1.0f);
    const float expected = piste.DistanceAlong(point, cursor) - m->startPosZ;
    if (d == previous && d > 0) continue;  // riding back up: held at the furthest point
    ASSERT_NEAR(static_cast<float>(d), std::clamp(expected, 0.0f, m->finishPosZ), 1.5f);
    EXPECT_EQ(p->GetCurrencyGameOver(), 2 * d);
    previous = d;
  }
  ASSERT_TRUE(In(core->GS_WON));
  EXPECT_EQ(m->positionZ(), static_cast<int32_t>(m->finishPosZ));  // the win ran the whole piste
  EXPECT_DOUBLE_EQ(m->ratioDistance(), static_cast<int32_t>(m->finishPosZ) / m->finishPosZ);
}

TEST_F(ShippedRace, TheBestDistanceMarkerAfterALossAndAfterBeatingIt) {
  core->Prewarmup();
  core->Warmup(0, 60);
  BestScore* warm = core->bestScoreObject();
  ASSERT_NE(warm, nullptr);
  EXPECT_TRUE(warm->lineObject->activeSelf());
  EXPECT_FALSE(warm->flagObject->activeSelf());
  {
    // On the lifted piste, 60 m down it from the rider's start, across it.
    const PlayerMovement* m = core->CurrentPlayer()->playerMovement.get();
    const eng::Vector3 on = level.builder().Piste().PointAt(m->startPosZ + 60);
    const eng::Vector3 at = warm->transform().position();
    EXPECT_GT(on.y, 50.0f);
    EXPECT_NEAR(at.x, on.x, 0.01f);
    EXPECT_NEAR(at.z, on.z, 0.01f);
    EXPECT_NEAR(at.y, on.y, 1.0f);
    const eng::Vector3 across = warm->transform().rotation() * eng::Vector3(1, 0, 0);
    EXPECT_NEAR(glm::dot(across, level.builder().Piste().DirectionAt(m->startPosZ + 60)), 0.0f, 1e-3f);
  }
  eng::ObjectRef<BestScore> warmRef(warm);
  core->Go();
  const auto line = RacingLine();
  Player* p = core->CurrentPlayer();
  const float startZ = p->playerMovement->startPosZ;
  auto rideTo = [&](float metres) {
    for (const auto& point : line)
      if (point.z - startZ < metres) {
        p->transform().set_position(point + eng::Vector3(0, 0.6f, 0));
        world.Tick(1.0f / 60.0f);
      }
    p->playerMovement->GetPositionZ();
  };
  rideTo(30);
  core->DebugLose();
  EXPECT_FALSE(core->makeBestScore());
  BestScore* lost = core->bestScoreObject();
  ASSERT_NE(lost, warm);
  EXPECT_TRUE(lost->flagObject->activeSelf());
  EXPECT_FALSE(lost->lineObject->activeSelf());
  EXPECT_NEAR(lost->flagObject->transform().position().z, p->transform().position().z + 4.0f, 0.01f);
  world.Tick(0.01f);
  EXPECT_TRUE(warmRef);  // the best still stands

  core->Prewarmup();
  core->Warmup(0, 60);
  eng::ObjectRef<BestScore> warm2(core->bestScoreObject());
  core->Go();
  p = core->CurrentPlayer();
  rideTo(90);
  core->DebugLose();
  EXPECT_TRUE(core->makeBestScore());
  world.Tick(0.01f);
  EXPECT_FALSE(warm2);  // beaten: only the flag where it ended stays
  EXPECT_TRUE(core->bestScoreObject()->flagObject->activeSelf());
}

}  // namespace

namespace {
TEST(StarsManager, CountsTheLeadingRatiosReached) {
  eng::World world;
  RegisterMatchComponents();
  auto* stars = eng::GameObject::Create("Stars")->AddComponent<StarsManager>();
  struct Case {
    int32_t max;
    int64_t score;
    int32_t stars;
  };
  // No level set up: no ratios, no stars.
  EXPECT_EQ(stars->GetStarsCount(1000), 0);
  auto* tpl = eng::GameObject::CreateIn(world.assetScene(), "Last");
  // Stars are counted against the ratios of this section, the single template the builder is
  // given.
  tpl->AddComponent<Section>()->starsRatios = {0.3f, 0.6f, 0.9f};
  auto* builder = eng::GameObject::Create("Builder")->AddComponent<LevelBuilderMultipleSections>();
  builder->currentLevelPrefabs = {tpl};
  auto* core = eng::GameObject::Create("Core")->AddComponent<CoreController>();
  core->levelBuilder = builder;
  stars->Setup(core);
  EXPECT_EQ(stars->maxScore, 0);  // no targets
  // Out of 100, a score of 29 misses the first ratio, 30 just reaches 0.3, and 95 passes all
  // three. A maximum of 0 must not break the division: a score of 1 then earns three stars and 0
  // earns none.
  for (Case c : {Case{100, 29, 0}, {100, 30, 1}, {100, 95, 3}, {0, 1, 3}, {0, 0, 0}}) {
    // Written over directly because Setup found no targets and left the maximum at 0.
    stars->maxScore = c.max;
    EXPECT_EQ(stars->GetStarsCount(c.score), c.stars) << c.max << " " << c.score;
  }
}
}  // namespace
