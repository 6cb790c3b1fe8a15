// The rider on a shipped level (level 10, twelve sections), driven only by touches read by the
// input controller, as a player rides it.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "defs/ground_def.h"
#include "defs/level_def.h"
#include "engine/debuggui/debug_gui.h"
#include "engine/math/quaternion.h"
#include "engine/testing/alloc_counter.h"
#include "match/rider_race_fixture.h"
#include "match/stars_manager.h"
#include "profile/saved_data/saved_data_controller.h"
#include "race/camera/cam_controller.h"
#include "race/yields/score_controller.h"
#include "rider/movement/rider_debug_panel.h"
#include "rider/skin/player_skin_def.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/level_builder/static_decor.h"
#include "track/piste_mesh/trajectory_mesh_generator.h"

namespace {

using rider_testing::RaceScene;
constexpr int64_t kLevel = 10;
const eng::Vector2 kFinger{540, 600};

class RiderRace : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Debug::SetStderrEnabled(false);
    if (race) {                   // a second race in the same test: the first scene goes
      race->input->StopScript();  // its decisions may look at the last case's locals
      eng::Destroy(race->game);
      world.Run(1);
      judged.clear();
    } else {
      rider_testing::PrepareRaceWorld(world);
    }
    race = std::make_unique<RaceScene>(world);
    ASSERT_TRUE(race->ok());
    UseLayoutSections();
    ASSERT_TRUE(race->StartRace(kLevel));
    m = race->Movement();
    m->onTriggetActionOnGround.Add([this](const std::string& text, bool good) {
      judged.push_back(text);
      EXPECT_EQ(good, text == "Perfect");
    });
  }
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  // The level raced here is made of these sections, so that the cases find their climbs, gaps,
  // pick-ups, boosts and obstacles however the campaign's pools change.
  void UseLayoutSections() {
    static const char* kSections[] = {"rollers",       "climb_hump", "gap_water",    "obstacle_field", "kicker_dive",
                                      "double_kicker", "long_dive",  "platform_gap", "climb_wall",     "big_air"};
    auto* level = const_cast<LevelDef*>(race->def->GetLevel(kLevel));
    if (!level->forcedSections.empty()) return;
    for (const char* name : kSections)
      for (const auto& t : race->def->GetProgression()->sections)
        if (t && t->name() == name) level->forcedSections.push_back(t);
  }
  // Every later race of the test on one layout (each new scene draws a new one otherwise).
  void ForceSeed(int32_t seed) {
    auto* level = const_cast<LevelDef*>(race->def->GetLevel(kLevel));
    level->useSeedForce = true;
    level->seedForce = seed;
  }
  // The effect copies playing in the race's container, by template name.
  int PlayingEffects(const std::string& name) const {
    int n = 0;
    for (auto* fx : race->core->dynamicCont->gameObject().GetComponentsInChildren<Ovix::MoxaToolkit::FX>())
      if (fx->gameObject().name().rfind(name, 0) == 0) ++n;
    return n;
  }
  // Frames until pred() holds or the race ends (or a cap); returns frames run.
  template <class Pred>
  int RunUntil(Pred pred, int cap = 60 * 20) {
    int f = 0;
    while (f < cap && race->Racing() && !pred()) {
      world.Run(1);
      ++f;
    }
    return f;
  }

  eng::World world{eng::WorldConfig{.contentDir = rider_testing::ContentDir(), .seed = 1}};
  eng::LogCapture log;
  std::unique_ptr<RaceScene> race;
  PlayerMovement* m = nullptr;
  std::vector<std::string> judged;
};

TEST_F(RiderRace, HoldingOnTheGroundAtTheStartGivesNoSpeedAndTheReleaseJumps) {
  // The template and the level loaded whole.
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
  EXPECT_EQ(log.Count(eng::LogType::Warning), 0);
  const float fuel = m->currentFuel();
  EXPECT_EQ(fuel, 3);  // the shipped fuel table at level 0
  race->Play(eng::InputScript().Down(0, kFinger).Up(120));
  world.Run(110);
  EXPECT_EQ(m->currentSpeed(), 0);
  EXPECT_FALSE(m->isDiving());
  EXPECT_TRUE(m->isGrounded());
  EXPECT_EQ(m->currentFuel(), fuel);
  world.Run(30);  // released: a jump that costs its fuel
  EXPECT_FLOAT_EQ(m->currentFuel(), fuel - m->fuelConsoJump);
  EXPECT_FALSE(m->isGrounded());
  EXPECT_GT(race->Rider()->GetComponent<eng::Rigidbody>()->velocity().y, 0);
}

TEST_F(RiderRace, AJumpDivedOntoADownslopeIsPerfectAndBoosts) {
  const float z = race->FindStretch(m->startPosZ, 30, [](float a) { return a < -16; });
  ASSERT_GT(z, 0) << "the level has a long downslope";
  race->Place(z, 0.02f, 12);
  world.Run(2);
  // Tap to jump, then hold: the dive starts once high enough and goes on to the landing.
  race->Play(eng::InputScript().Down(0, kFinger).Up(3).Down(6, kFinger).Up(150));
  RunUntil([&] { return !judged.empty(); }, 150);
  ASSERT_EQ(judged, (std::vector<std::string>{"Perfect"}));
  EXPECT_STREQ(m->lastLandingResult(), "Perfect");
  EXPECT_LT(m->lastLandingAngle(), race->def->player.perfectAngleThreshold);
  EXPECT_TRUE(m->inBoost());
  const float landed = m->currentSpeed();
  world.Run(30);
  EXPECT_GT(m->currentSpeed(), landed);  // the boost adds on top of the ground dive

  // The debug GUI's "Rider" window shows it.
  auto* panel = race->Rider()->GetComponent<RiderDebugPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->registered());
  eng::DebugGui& gui = eng::DebugGui::Of(world);
  gui.SetVisible(true);
  gui.DrawFrame();
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(gui.context());
  ImGuiWindow* window = ImGui::FindWindowByName("Rider");
  EXPECT_NE(window, nullptr);
  if (window) {
    EXPECT_TRUE(window->WasActive || window->Active);
  }
  ImGui::SetCurrentContext(previous);
  race->core->Prewarmup();  // the clean-up takes the rider and its window away
  world.Run(1);
  gui.DrawFrame();
}

TEST_F(RiderRace, AJumpLandedOnAClimbIsBadAndCostsSpeed) {
  const float z = race->FindStretch(m->startPosZ, 12, [](float a) { return a > 12; });
  ASSERT_GT(z, 0) << "the level has a climb";
  race->Place(z, 0.02f, 6);
  world.Run(2);
  race->Play(eng::InputScript().Tap(0, kFinger));
  RunUntil([&] { return !judged.empty(); }, 120);
  ASSERT_EQ(judged, (std::vector<std::string>{"Bad"}));
  EXPECT_GT(m->lastLandingAngle(), race->def->player.loseAngleThreshold);
  EXPECT_FALSE(m->inBoost());
  EXPECT_LE(m->currentSpeed(), 6 - m->diveSpeedLoss);
}

TEST_F(RiderRace, AShortHopIsNotJudgedEvenOnAPerfectSlope) {
  const float z = race->FindStretch(m->startPosZ, 30, [](float a) { return a < -16; });
  ASSERT_GT(z, 0);
  race->Place(z, 0.02f, 12);
  world.Run(10);
  race->Place(z + 3, 0.9f, 12);  // a bump throws it off the ground for a moment
  race->Rider()->GetComponent<eng::Rigidbody>()->set_velocity(eng::Vector3(0, -6, 0));
  world.Run(90);
  EXPECT_TRUE(m->isGrounded());
  EXPECT_TRUE(judged.empty());
  EXPECT_STREQ(m->lastLandingResult(), "");
  EXPECT_FALSE(m->inBoost());
}

TEST_F(RiderRace, ATouchBegunBeforeTheStartReachesTheRiderOnlyFromItsMovesOn) {
  race->core->Prewarmup();
  race->core->Warmup(kLevel, 0);
  world.Run(2);
  m = race->Movement();
  Player* rider = race->Rider();
  race->Play(eng::InputScript().Down(0, kFinger).Up(40));
  world.Run(10);  // held behind the menu
  race->core->Go();
  const float fuel = m->currentFuel();
  world.Run(20);
  EXPECT_EQ(rider->startScreenPos, eng::Vector3(0));  // no touch-down
  EXPECT_EQ(rider->lastScreenPos, eng::Vector3(kFinger.x, kFinger.y, 0));
  world.Run(20);  // the release jumps
  EXPECT_FLOAT_EQ(m->currentFuel(), fuel - m->fuelConsoJump);
}

TEST_F(RiderRace, OnlyTheFirstTouchIsFollowed) {
  const float fuel = m->currentFuel();
  race->Play(eng::InputScript().Down(0, kFinger).Down(5, {900, 900}, 1).Up(10, 1).Up(30));
  world.Run(25);
  EXPECT_EQ(m->currentFuel(), fuel);  // the second finger's release is not a jump
  EXPECT_EQ(race->Rider()->lastScreenPos, eng::Vector3(kFinger.x, kFinger.y, 0));
  world.Run(10);
  EXPECT_FLOAT_EQ(m->currentFuel(), fuel - m->fuelConsoJump);
}

TEST_F(RiderRace, ADiveGoesOnAfterTouchDownWhileHeldAndAReleaseInTheAirJustEndsIt) {
  const float z = race->FindStretch(m->startPosZ, 30, [](float a) { return a < -16; });
  ASSERT_GT(z, 0);
  race->Place(z, 0.02f, 10);
  world.Run(2);
  race->Play(eng::InputScript().Tap(0, kFinger).Down(6, kFinger).Up(900));
  RunUntil([&] { return m->isDiving(); }, 60);
  ASSERT_TRUE(m->isDiving());
  int down = 0;
  RunUntil([&] { return (down = m->isGrounded() ? down + 1 : 0) == 20; }, 600);
  ASSERT_EQ(down, 20);  // on the ground, finger still down
  const float fuel = m->currentFuel(), speed = m->currentSpeed();
  world.Run(30);
  EXPECT_TRUE(m->isDiving());
  EXPECT_LT(m->currentFuel(), fuel);
  EXPECT_GT(m->currentSpeed(), speed);

  // Next jump: released in the air, the dive stops and nothing is spent on a jump.
  race->Play(eng::InputScript().Up(0).Tap(2, kFinger).Down(8, kFinger).Up(40));
  RunUntil([&] { return m->isDiving() && !m->isGrounded(); }, 60);
  RunUntil([&] { return !m->isDiving(); }, 60);
  EXPECT_FALSE(m->isGrounded());
  const float left = m->currentFuel();
  world.Run(10);
  EXPECT_EQ(m->currentFuel(), left);
  EXPECT_FALSE(m->isDiving());
}

// What the track's objects call on a racing rider.
TEST_F(RiderRace, PickUpsBoostsAndObstaclesActOnTheRacingRider) {
  m->AddFuel(100);
  EXPECT_EQ(m->currentFuel(), static_cast<float>(m->GetMaxFuel()));  // filled to the maximum
  EXPECT_FLOAT_EQ(m->ratioFuel(), 1);

  m->set_currentSpeed(20);
  m->TakeObstacle(false);
  EXPECT_FLOAT_EQ(m->currentSpeed(), 20 - m->diveSpeedLossObstacle);
  m->TakeObstacle(false);  // still protected
  EXPECT_FLOAT_EQ(m->currentSpeed(), 20 - m->diveSpeedLossObstacle);
  world.Run(static_cast<int>(m->coyoteTimeObstacle * 60) + 2);
  EXPECT_FALSE(m->isSlowedByObstacle);
  const float before = m->currentSpeed();
  m->TakeObstacle(false);
  EXPECT_NEAR(m->currentSpeed(), before - m->diveSpeedLossObstacle, 1e-4f);
  EXPECT_TRUE(race->Racing());

  // Arrows restart their timer, add to a perfect boost, and never pass max + speedMaxAdd.
  m->TakeBoost();
  world.Run(60);
  m->TakeBoost();
  EXPECT_FLOAT_EQ(m->boostArrowTimer, m->BoostArrowDuration);
  m->InpulseBoostPerfectPlayer();
  EXPECT_TRUE(m->isBoostArrowActive && m->isBoostPerfectActive);
  m->set_currentSpeed(m->GetMaxSpeedGlobal() - 0.5f);
  world.Run(30);
  EXPECT_FLOAT_EQ(m->currentSpeed(), m->GetMaxSpeedGlobal());
  world.Run(200);  // boosts over: back down towards the base maximum, even if diving
  EXPECT_FALSE(m->inBoost());
  EXPECT_LT(m->currentSpeed(), m->GetMaxSpeedGlobal());
}

TEST_F(RiderRace, OutOfFuelAndSpeedEndsTheRace) {
  // diveFrames: a first jump dived that long, leaving a fraction of a jump in the tank; then a
  // tap (no dive, no speed, one jump's fuel) each time the rider has been down a moment.
  for (int diveFrames : {0, 40}) {
    SCOPED_TRACE(diveFrames);
    SetUp();
    bool water = false;
    m->onGameOverWater.Add([&] { water = true; });
    int grounded = 0, frame = 0;
    race->Play([&](int64_t) {
      ++frame;
      if (diveFrames > 0 && frame < diveFrames + 8) return frame < 3 || frame > 6;  // tap, then hold in the air
      grounded = m->isGrounded() ? grounded + 1 : 0;
      return grounded == 20;
    });
    const int frames = RunUntil([] { return false; }, 60 * 60);
    EXPECT_LT(frames, 60 * 60);
    EXPECT_FALSE(water);
    EXPECT_EQ(race->events, (std::vector<std::string>{"gameOver"}));
    EXPECT_TRUE(race->core->GameStateMachine.CurrentState() == &race->core->GS_GAME_OVER);
    EXPECT_FALSE(m->canMove());
    EXPECT_TRUE(race->Rider()->GetComponent<eng::Rigidbody>()->isKinematic());
    EXPECT_LE(m->currentSpeed(), 0.05f);
    if (diveFrames == 0)
      EXPECT_EQ(m->currentFuel(), 0);
    else  // stopped on the ground, it can neither jump nor dive any more
      EXPECT_GT(m->currentFuel(), 0);
    EXPECT_LT(m->currentFuel(), m->fuelConsoJump);
  }
}

// Caught under the far lip of a gap, the rider is held by friction however fast it pushes (as a
// bot was on this layout); once it has made no progress for strandedTime it has lost as an empty
// tank would, full tank or not.
TEST_F(RiderRace, ARiderHeldUnderTheFarLipOfAGapLosesAsOutOfFuel) {
  ForceSeed(1719301107);
  for (float fuel : {0.0f, 3.0f}) {
    SCOPED_TRACE(fuel);
    SetUp();
    Player* r = race->Rider();
    bool water = false;
    m->onGameOverWater.Add([&] { water = true; });
    // The sphere's front just under the lip's edge, as the bot met it.
    bool held = false;
    for (const eng::Vector3& lip : race->GapLips(-1.24f)) {
      r->transform().set_position(lip + eng::Vector3(0, -0.59f, -0.48f));
      r->GetComponent<eng::Rigidbody>()->set_velocity(eng::Vector3(0));
      m->set_currentSpeed(25);
      m->set_currentFuel(fuel);
      world.Run(60);
      const eng::Vector3 at = r->transform().position();
      world.Run(30);
      if ((held = race->Racing() && glm::distance(at, r->transform().position()) < 0.05f)) break;
    }
    ASSERT_TRUE(held) << "a gap's lip holds the rider";
    EXPECT_GT(m->currentSpeed(), 20);  // pushing on, not stopped
    const int frames = RunUntil([] { return false; }, 60 * 10);
    EXPECT_NEAR((frames + 90) / 60.0f, m->strandedTime, 0.1f);
    EXPECT_FALSE(water);
    EXPECT_EQ(race->events, (std::vector<std::string>{"gameOver"}));
    EXPECT_TRUE(race->core->GameStateMachine.CurrentState() == &race->core->GS_GAME_OVER);
  }
}

// A jump from a standstill that leaves less than a jump's fuel is a take-off, not a stop: the
// rider goes on and dives with what is left.
TEST_F(RiderRace, AJumpFromAStandstillWithLittleFuelLeftIsATakeOff) {
  m->set_currentFuel(m->fuelConsoJump + 0.4f);
  race->Play(eng::InputScript().Tap(0, kFinger).Down(4, kFinger).Up(60));
  RunUntil([&] { return m->isDiving(); }, 60);
  EXPECT_TRUE(race->Racing());
  EXPECT_TRUE(m->isDiving());
  world.Run(20);
  EXPECT_LT(m->currentFuel(), 0.4f);
  EXPECT_GT(m->currentSpeed(), 0);
  EXPECT_TRUE(race->events.empty());
}

// Standing still at the start with the tank full is waiting for the player, however long.
TEST_F(RiderRace, WaitingAtTheStartIsNeverStranded) {
  const float fuel = m->currentFuel();
  world.Run(static_cast<int>(m->strandedTime * 60) * 2);
  EXPECT_TRUE(race->Racing());
  race->Play(eng::InputScript().Tap(0, kFinger));
  world.Run(10);
  EXPECT_FLOAT_EQ(m->currentFuel(), fuel - m->fuelConsoJump);
  EXPECT_GT(race->Rider()->GetComponent<eng::Rigidbody>()->velocity().y, 0);
}

TEST_F(RiderRace, FallingBelowTheWaterHeightEndsTheRace) {
  bool water = false;
  m->onGameOverWater.Add([&] { water = true; });
  // Off the side of the piste: nothing under the rider until the water.
  eng::Transform& t = race->Rider()->transform();
  t.set_position(t.position() + eng::Vector3(60, 0, 0));
  RunUntil([] { return false; }, 60 * 30);
  EXPECT_TRUE(water);
  EXPECT_FALSE(race->Racing());
  EXPECT_EQ(race->events, (std::vector<std::string>{"gameOver"}));
  EXPECT_LT(t.position().y, m->fallYThreshold + 1);
  EXPECT_EQ(PlayingEffects("FxWater"), 1);
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
  EXPECT_FALSE(race->Rider()->character->CurrentSkin()->gameObject().activeSelf());
}

TEST_F(RiderRace, ADeadlyObstacleEndsTheRace) {
  race->Play(eng::InputScript().Tap(0, kFinger));
  world.Run(20);
  m->TakeObstacle(true);
  EXPECT_FALSE(race->Racing());
  EXPECT_EQ(PlayingEffects("FxExplode"), 1);
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
  EXPECT_EQ(race->events, (std::vector<std::string>{"gameOver"}));
  EXPECT_FALSE(m->canMove());
  EXPECT_FALSE(race->Rider()->character->CurrentSkin()->gameObject().activeSelf());
  const eng::Vector3 at = race->Rider()->transform().position();
  world.Run(30);  // stopped where it was hit
  EXPECT_EQ(race->Rider()->transform().position(), at);
}

// What the piste shows is what a landing gets, on pieces turned away from +Z too: a drop onto
// blue ground along the piste is Perfect, onto red ground Bad, onto the plain colour neither.
TEST_F(RiderRace, ADropOntoTheColourOfATurnedPieceGetsThatLanding) {
  const GroundDef& g = race->def->groundDef;
  const int B = g.borderSubdivisions, P = g.pisteSubdivisions, L = 2 * B + P + 1;
  auto landingOf = [&](const eng::Color& c) -> std::string {
    return c == g.goodColor ? "Perfect" : c == g.badColor ? "Bad" : c == g.normColor ? "Normal" : "";
  };
  std::map<std::string, int> dropped;
  std::map<int, int> perHeading;  // spread over the turns: a few drops per heading
  for (int64_t level = 0; level < 15 && (dropped["Perfect"] < 4 || dropped["Bad"] + dropped["Normal"] < 4); ++level) {
    ASSERT_TRUE(race->StartRace(level));
    m = race->Movement();
    Player* rider = race->Rider();
    // Spots in the middle of the piste, well inside a patch of one colour, where the centre line
    // heads 25-65 degrees away from +Z.
    struct Spot {
      eng::Vector3 at;
      float yaw;
      std::string landing;
    };
    std::vector<Spot> spots;
    std::vector<TrajectoryMeshGenerator*> pieces;
    for (auto& section : race->core->levelBuilder->sectionInstances)
      if (section)
        for (auto& gen : section->groundsMesh)
          if (gen) pieces.push_back(gen.get());
    for (auto* gen : pieces) {
      const eng::Mesh* mesh = gen->mesh();
      if (!mesh || mesh->colors.size() != mesh->vertices.size()) continue;
      const int rows = static_cast<int>(mesh->vertices.size()) / L;
      const eng::Transform& t = gen->transform();
      for (int r = 4; r + 4 < rows; r += 4) {
        const int k = r * L + B + P / 2;
        bool patch = true;
        for (int dr = -3; dr <= 3 && patch; ++dr)
          for (int dc = -1; dc <= 1 && patch; ++dc) patch = mesh->colors[k + dr * L + dc] == mesh->colors[k];
        const eng::Vector3 d = t.TransformPoint(mesh->vertices[k + L]) - t.TransformPoint(mesh->vertices[k - L]);
        const float yaw = std::atan2(d.x, d.z) * eng::Mathf::Rad2Deg;
        if (patch && std::abs(yaw) >= 25 && std::abs(yaw) <= 65)
          spots.push_back({t.TransformPoint(mesh->vertices[k]), yaw, landingOf(mesh->colors[k])});
      }
    }
    for (const Spot& spot : spots) {
      if (spot.landing.empty() || dropped[spot.landing] >= (spot.landing == "Perfect" ? 4 : 2)) continue;
      eng::RaycastHit below;  // nothing else (a piece passing above, an object) in the way
      if (!eng::Physics::Raycast(spot.at + eng::Vector3(0, 9, 0), eng::Vector3(0, -1, 0), below, 10, -1) ||
          std::abs(below.point.y - spot.at.y) > 0.1f)
        continue;
      if (++perHeading[static_cast<int>(std::lround(spot.yaw))] > 2) continue;
      SCOPED_TRACE(spot.landing + " at level " + std::to_string(level) + ", heading " + std::to_string(spot.yaw));
      ++dropped[spot.landing];
      // Straight down from high enough for the landing to be judged, facing along the piste.
      rider->transform().set_position(spot.at + eng::Vector3(0, 8, 0));
      rider->transform().set_rotation(eng::Quat::Euler(0, spot.yaw, 0));
      m->targetYRotation = spot.yaw - m->initialForward.y;
      m->currentYRotVelocity = 0;
      rider->GetComponent<eng::Rigidbody>()->set_velocity(eng::Vector3(0));
      m->set_currentSpeed(0);  // and no boost left from the last drop to move it on
      m->isBoostPerfectActive = m->isBoostArrowActive = false;
      m->set_currentFuel(static_cast<float>(m->GetMaxFuel()));
      const int before = m->landingsJudged();
      RunUntil([&] { return m->landingsJudged() > before; }, 120);
      EXPECT_EQ(m->landingsJudged(), before + 1);
      EXPECT_STREQ(m->lastLandingResult(), spot.landing.c_str()) << "angle " << m->lastLandingAngle();
    }
  }
  EXPECT_EQ(dropped["Perfect"], 4);
  EXPECT_EQ(dropped["Bad"] + dropped["Normal"], 4);
}

// The same touches give the same race whatever the frame rate (the game asks for 60; desktops
// and phones run 30 to 144). Touch times are multiples of 1/6 s, whole frames at every rate.
TEST_F(RiderRace, TheSameTouchesGiveTheSameRaceAtEveryFrameRate) {
  struct Outcome {
    float diveDv;  // vertical speed a half-second dive adds
    eng::Vector3 at;
    float speed, fuel;
  };
  auto ride = [&](int fps) {
    const float dt = 1.0f / static_cast<float>(fps);
    auto frames = [&](float seconds) { return static_cast<int>(std::lround(seconds * static_cast<float>(fps))); };
    Outcome o{};
    ForceSeed(1);
    // A dive high above the piste: held for 0.5 s, then measured once every push has landed.
    auto fall = [&](bool hold) {
      SetUp();
      race->Place(m->startPosZ + 40, 30, 0);
      race->Play([&, hold](int64_t f) { return hold && f < frames(0.5f); });
      world.Run(frames(1.0f), dt);
      return race->Rider()->GetComponent<eng::Rigidbody>()->velocity().y;
    };
    o.diveDv = fall(true) - fall(false);
    // From the start: a tap to jump, a hold from 1/3 s to 2 s, then free riding to 3 s.
    SetUp();
    race->Play([&](int64_t f) { return f < frames(1 / 6.0f) || (f >= frames(2 / 6.0f) && f < frames(2.0f)); });
    world.Run(frames(3.0f), dt);
    o.at = race->Rider()->transform().position();
    o.speed = m->currentSpeed();
    o.fuel = m->currentFuel();
    return o;
  };
  const Outcome at60 = ride(60);
  EXPECT_NEAR(at60.diveDv, -m->diveForce * 0.5f, 0.05f * m->diveForce);
  EXPECT_GT(at60.speed, 1);  // the hold dived and gained speed
  for (int fps : {30, 120, 144}) {
    SCOPED_TRACE(fps);
    const Outcome o = ride(fps);
    EXPECT_NEAR(o.diveDv, at60.diveDv, 0.02f * std::abs(at60.diveDv));
    EXPECT_NEAR(glm::distance(o.at, at60.at), 0, 0.8f)
        << o.at.x << "," << o.at.y << "," << o.at.z << " vs " << at60.at.x << "," << at60.at.y << "," << at60.at.z;
    EXPECT_NEAR(o.speed, at60.speed, 0.25f);
    EXPECT_NEAR(o.fuel, at60.fuel, 0.02f);
  }
}

// The rider's own frame and physics-step work allocates nothing while it races, jumps, dives
// and lands (the debug text under showDebug aside).
TEST_F(RiderRace, TheRidersFrameAndPhysicsStepAllocateNothing) {
  race->Play([this](int64_t f) { return m->isGrounded() ? f % 40 < 30 : true; });
  world.Run(120);  // everything warmed up: pools, first landings
  Player* rider = race->Rider();
  int64_t allocations = 0;
  for (int i = 0; i < 600 && race->Racing(); ++i) {
    world.Run(1);
    eng::testing::AllocationCounter count;
    rider->Update();
    m->FixedUpdate();
    m->TryDiving(true);
    allocations += count.allocations();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_TRUE(race->Racing());
}

}  // namespace
