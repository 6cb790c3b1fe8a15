// The track objects against the real rider: a Player with its PlayerMovement and a Rigidbody
// riding a flat ground in a Bullet world, through the shipped templates.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ambiance/ambiance_content.h"
#include "ambiance/register_ambiance.h"
#include "engine/audio/audio_system.h"
#include "engine/core/core.h"
#include "engine/mesh/mesh_kit.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_components.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_components.h"
#include "engine/serial/resources.h"
#include "match/match_fixture.h"
#include "match/rider_race_fixture.h"
#include "match/stars_manager.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/upgrades/upgradable_controller.h"
#include "profile/upgrades/upgradable_def.h"
#include "profile/upgrades/upgradable_stat.h"
#include "race/camera/cam_controller.h"
#include "race/characters/player.h"
#include "race/yields/register_race_yields.h"
#include "race/yields/score_controller.h"
#include "race/yields/yields_art.h"
#include "rider/skin/player_skin_def.h"
#include "toolkit/audio/register_audio.h"
#include "toolkit/audio/sound_bank.h"
#include "toolkit/fx/register_fx.h"
#include "toolkit/pooling/pools_manager.h"
#include "toolkit/pooling/register_pooling.h"
#include "track/curves/register_track_curves.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/level_builder/register_track_level_builder.h"
#include "track/level_builder/static_decor.h"
#include "track/objects/collectible_base.h"
#include "track/objects/collectible_fuel.h"
#include "track/objects/destructable_obstacle.h"
#include "track/objects/destructible_part.h"
#include "track/objects/moving_platforme.h"
#include "track/objects/obstacle_script.h"
#include "track/objects/register_track_objects.h"
#include "track/objects/track_object_art.h"
#include "track/objects/trigger_moving_platforme.h"
#include "track/piste_mesh/register_track_piste_mesh.h"
#include "track/sections/register_track_sections.h"

namespace {

using Ovix::MoxaToolkit::Pooling::PoolsManager;

using match_testing::ContentDir;

// A game root with upgrades (income x2, fuel 5) and a pool service, a flat ground, and the
// rider on it at z 0 heading +Z at 10 m/s with no drag, no fuel burn.
class TrackObjects : public ::testing::Test {
 protected:
  // Builds the scene in dependency order: world types first, then the upgrade stats and the pool
  // service under the game root, then ground and track, and the rider last. It finishes through
  // Restart, so a test body starts with the rider already moving at z 0.
  void SetUp() override {
    rider_testing::PrepareRaceWorld(world);  // every type the shipped objects use, silent sounds

    game = eng::GameObject::Create("Game");
    stats.Install(*game);
    auto* pools = eng::GameObject::Create("Pools", &game->transform());
    pools->AddComponent<PoolsManager>()->poolsContainer = &pools->transform();

    eng::Mesh* plane = world.Service<eng::RenderAssets>().Add(eng::MeshKit::Plane(40, 400, 4, 40));
    auto* ground = eng::GameObject::Create("CombinedMesh");
    // The rider's groundLayer mask below is built from this same layer name; if the two differ,
    // PlayerMovement is no longer looking for this plane as its ground.
    ground->set_layer(eng::LayerMask::NameToLayer("ground"));
    ground->AddComponent<eng::MeshCollider>()->set_sharedMesh(plane);
    track = &eng::GameObject::Create("Track", &game->transform())->transform();

    auto* r = eng::GameObject::Create("Rider", &game->transform());
    r->SetActive(false);  // wired before its Awake
    r->set_layer(eng::LayerMask::NameToLayer("player"));
    // Restart puts the centre at y 0.55, so this radius leaves 0.05 between the sphere and the
    // plane. The sphere's front also runs 0.5 ahead of the rider's z, which is why contacts come
    // slightly before the centre reaches an object.
    r->AddComponent<eng::SphereCollider>()->set_radius(0.5f);
    r->AddComponent<eng::Rigidbody>();
    movement = r->AddComponent<PlayerMovement>();
    movement->groundLayer = eng::LayerMask(eng::LayerMask::GetMask("ground"));
    movement->fuelValue = {SavedDataTUType(SavedDataTUCategory::UPGRADE, "fuel"), "fuel"};
    // With both decelerations at zero the speed stays at what Restart sets, so the tests can turn
    // time into distance: 1 s is 10 m until an obstacle or a boost changes it.
    movement->speedDeccelerationGround = movement->speedDeccelerationAir = 0;
    // Riding must not burn fuel, or the exact fuel amounts expected after a ride would drift with
    // its length.
    movement->speedConsumeFuel = 0;
    rider = r->AddComponent<Player>();
    rider->playerMovement = movement;
    rider->incomeValue = {SavedDataTUType(SavedDataTUCategory::UPGRADE, "income"), "income"};
    r->SetActive(true);
    // The listeners are added once here and not in Restart; adding them there would record each
    // payout again for every restart. As a result paid and gameOvers accumulate over all the
    // passes of one test.
    rider->onWinCurrency.Add([this](int32_t n) { paid.push_back(n); });
    rider->onForceGameOver.Add([this] { ++gameOvers; });
    Restart();
  }

  // The rider back at z 0, racing at 10 m/s.
  void Restart(float x = 0) {
    // Only the rider is put back. Placed objects keep their state (taken, broken), and paid and
    // gameOvers keep their content, which is what lets a test ride past the same object twice.
    movement->transform().set_position({x, 0.55f, 0});
    movement->transform().set_rotation(eng::Quaternion(1, 0, 0, 0));
    movement->Setup(nullptr);
    movement->rb->set_isKinematic(false);
    movement->rb->set_velocity(eng::Vector3(0));
    movement->Go();
    // Set after Setup and Go so that the 10 m/s is the last word on speed, whatever those two
    // calls leave behind.
    movement->set_currentSpeed(10);
    // The rider was teleported through its transform; this hands the new pose to the physics world
    // before the next step, so that contacts are not worked out from the old place.
    eng::Physics::SyncTransforms();
  }
  // Instantiates a shipped template under the track at ground height. A missing template is
  // reported with EXPECT, since ASSERT cannot be used in a function that returns a value; callers
  // that go on to use the copy therefore check for null themselves.
  eng::GameObject* Place(const char* path, float z, float x = 0) {
    eng::GameObject* tpl = eng::Resources::LoadTemplate(path);
    EXPECT_NE(tpl, nullptr) << path;
    if (!tpl) return nullptr;
    eng::GameObject* copy = eng::Instantiate(*tpl, track);
    copy->transform().set_position({x, 0, z});
    copy->SetActive(true);
    eng::Physics::SyncTransforms();
    return copy;
  }
  // Advances in fixed steps of 0.01 s, the count being truncated to a whole number: Ride(0.45f) is
  // 45 steps, or 4.5 m at 10 m/s.
  void Ride(float seconds) { world.Run(static_cast<int>(seconds * 100), 0.01f); }

  // Declared before the other members, so it is built first and destroyed last, after the log
  // capture and the stats. The fixed seed keeps runs repeatable.
  eng::World world{eng::WorldConfig{.contentDir = ContentDir(), .seed = 3}};
  eng::LogCapture log;
  match_testing::FixedStats stats{{"income", 2}, {"fuel", 5}};
  eng::GameObject* game = nullptr;
  eng::Transform* track = nullptr;
  PlayerMovement* movement = nullptr;
  Player* rider = nullptr;
  std::vector<int32_t> paid;
  int gameOvers = 0;
};

TEST_F(TrackObjects, ACoinPaysOnceUntilRestoredAndAReusableOnePaysAtEveryPass) {
  eng::GameObject* coin = Place("track/objects/coin", 5);
  ASSERT_NE(coin, nullptr);
  auto* base = coin->GetComponent<CollectibleBase>();
  ASSERT_TRUE(base && base->visual && base->effect && base->fxCollect);
  // The centre gets to z 4.5 and the sphere's front to about 5, so the coin is touched although
  // the rider has not passed it yet.
  Ride(0.45f);
  EXPECT_EQ(paid, std::vector<int32_t>{2});  // one coin at income x2, through CollectCurrency
  EXPECT_FALSE(base->visual->activeSelf());
  // The collect effect plays where the coin was, under the coin's parent, with its sound.
  auto* fx = track->gameObject().GetComponentInChildren<Ovix::MoxaToolkit::FX>();
  ASSERT_NE(fx, nullptr);
  EXPECT_NE(fx->SfxInstance(), nullptr);
  EXPECT_NEAR(fx->transform().position().z, 5.0f, 1e-3f);
  Ride(0.55f);

  Restart();
  Ride(1);
  EXPECT_EQ(paid.size(), 1u) << "a one-shot coin is taken once";
  base->RestCollectible();  // as the section does for a replay
  EXPECT_TRUE(base->visual->activeSelf());
  Restart();
  Ride(1);
  EXPECT_EQ(paid, (std::vector<int32_t>{2, 2}));

  // The coin was taken on the previous pass and is not restored here, so the two extra payments
  // show that the earlier pickup does not block a reusable coin: 2 payouts become 4.
  base->effect->oneShot = false;
  Restart();
  Ride(1);
  Restart();
  Ride(1);
  EXPECT_EQ(paid.size(), 4u);

  // Something other than the rider passing through takes nothing.
  auto* ball = eng::GameObject::Create("Ball");
  // The ball goes from z 3 to z 8 in half a second, across the coin at z 5, while the rider is
  // already beyond it. The coin is still reusable at this point, so a wrong pickup would show up
  // as a fifth payout.
  ball->AddComponent<eng::SphereCollider>()->set_radius(0.5f);
  auto* body = ball->AddComponent<eng::Rigidbody>();
  body->set_useGravity(false);
  ball->transform().set_position({0, 0.6f, 3});
  body->set_velocity({0, 0, 10});
  Ride(0.5f);
  EXPECT_EQ(paid.size(), 4u);
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
}

TEST_F(TrackObjects, AFuelCanRefillsWithinZeroAndTheMaximum) {
  eng::GameObject* can = Place("track/objects/fuel_can", 5);
  ASSERT_NE(can, nullptr);
  movement->set_currentFuel(2);
  Ride(1);
  // The can as shipped adds 1: 2 + 1 = 3, below the maximum of 5 that the fixture's fuel stat
  // gives.
  EXPECT_FLOAT_EQ(movement->currentFuel(), 3.0f);

  auto* effect = can->GetComponent<CollectibleFuel>();
  ASSERT_NE(effect, nullptr);
  struct Case {
    float before, nbrFuel, after;
  };
  // Applied directly, without riding: 5 + 1 and 4.5 + 1 are both cut to the maximum of 5, 1 - 10
  // is raised to 0, and 0 + 2.5 stays as it is.
  for (Case c : {Case{5, 1, 5}, Case{4.5f, 1, 5}, Case{1, -10, 0}, Case{0, 2.5f, 2.5f}}) {
    movement->set_currentFuel(c.before);
    effect->nbrFuel = c.nbrFuel;
    effect->ApplyEffect(*rider);
    EXPECT_FLOAT_EQ(movement->currentFuel(), c.after) << c.before << " + " << c.nbrFuel;
  }
}

TEST_F(TrackObjects, BoostPadsAndArrowsBoostTheRider) {
  Place("track/objects/boost_pad", 5);
  Ride(0.2f);
  EXPECT_FALSE(movement->isBoostArrowActive);
  Ride(0.3f);
  EXPECT_TRUE(movement->isBoostArrowActive);  // TakeBoost
  Ride(3);
  EXPECT_FALSE(movement->isBoostArrowActive);
  Restart();
  Ride(1);
  EXPECT_TRUE(movement->isBoostArrowActive) << "a pad boosts at every pass";

  // Placed far enough ahead for the pad's boost to run out first. The false check in between
  // matters: without it, the final true could be left over from the pad.
  eng::GameObject* arrow = Place("track/objects/arrow", 45);
  ASSERT_NE(arrow, nullptr);
  Ride(3);
  EXPECT_FALSE(movement->isBoostArrowActive);
  Ride(2);
  EXPECT_TRUE(movement->isBoostArrowActive);
  EXPECT_FALSE(arrow->GetComponent<CollectibleBase>()->visual->activeSelf());
}

TEST_F(TrackObjects, ADeadlyObstacleEndsTheRaceAndStaysWhole) {
  eng::GameObject* crate = Place("track/objects/obstacle_crate", 5);
  ASSERT_NE(crate, nullptr);
  auto* obstacle = crate->GetComponent<ObstacleScript>();
  ASSERT_TRUE(obstacle && obstacle->destructible);
  // Set on this copy after it is placed, so the same crate template that merely slows and breaks
  // in a later test ends the race here.
  obstacle->gameover = true;
  Ride(1);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_FALSE(movement->canMove());
  EXPECT_FLOAT_EQ(movement->currentSpeed(), 0.0f);
  // The game over takes the place of the break: the intact model stays visible and no broken view
  // is attached to it.
  EXPECT_TRUE(obstacle->destructible->gameObject().activeSelf());
  EXPECT_FALSE(obstacle->destructible->objInstante);
}

TEST_F(TrackObjects, ASlowingObstacleSlowsOnceWithinItsProtectionTime) {
  movement->coyoteTimeObstacle = 0.5f;
  movement->diveSpeedLossObstacle = 3;
  Place("track/objects/obstacle_cone", 5);
  Place("track/objects/obstacle_cone", 7);   // 0.2 s later: protected
  Place("track/objects/obstacle_cone", 20);  // well after
  Ride(0.8f);
  // One hit costs 3, so 10 becomes 7. Even at 7 m/s the 2 m to the second cone take about 0.29 s,
  // inside the 0.5 s protection; a second loss would give 4 already.
  EXPECT_FLOAT_EQ(movement->currentSpeed(), 7.0f);
  EXPECT_TRUE(movement->isSlowedByObstacle);
  Ride(2.5f);
  // The cone at z 20 is met long after the protection has ended, so it takes its own 3: 7 - 3 = 4.
  EXPECT_FLOAT_EQ(movement->currentSpeed(), 4.0f);
  EXPECT_EQ(gameOvers, 0);
  EXPECT_TRUE(movement->canMove());

  // An obstacle that does not slow does nothing to the rider.
  eng::GameObject* soft = Place("track/objects/obstacle_cone", 40);
  soft->GetComponent<ObstacleScript>()->slowPlayer = false;
  // At 4 m/s this covers 20 m, enough to carry the rider from beyond z 20 through the cone at z
  // 40. A shorter ride could pass the check without touching it.
  Ride(5);
  EXPECT_FLOAT_EQ(movement->currentSpeed(), 4.0f);
}

TEST_F(TrackObjects, ACrateBreaksResetsAndBreaksAgainReusingOnePooledView) {
  eng::GameObject* crate = Place("track/objects/obstacle_crate", 5);
  ASSERT_NE(crate, nullptr);
  auto* obstacle = crate->GetComponent<ObstacleScript>();
  DestructibleStaticSplit* intact = obstacle->destructible.get();
  eng::GameObject* brokenTpl = eng::Resources::LoadTemplate("track/objects/crate_broken");
  ASSERT_TRUE(intact && brokenTpl);
  // Pools are found by the instance id of the broken template. The lookup is repeated at each call
  // because a pool may not exist before the first break.
  auto poolOf = [&] { return PoolsManager::Instance()->FindPool(brokenTpl->InstanceId()); };

  Ride(0.7f);
  EXPECT_FLOAT_EQ(movement->currentSpeed(), 7.0f) << "it slowed the rider";
  EXPECT_FALSE(intact->gameObject().activeSelf());
  // Kept as a raw pointer to compare identity later: the pool deactivates the view and reuses it,
  // so the same address must come back after further breaks.
  eng::GameObject* view = intact->objInstante.get();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->transform().parent(), &crate->transform());
  std::vector<DestructiblePart*> parts = view->GetComponentsInChildren<DestructiblePart>();
  ASSERT_EQ(parts.size(), 6u);
  for (auto* p : parts) {
    EXPECT_TRUE(p->isInit);
    ASSERT_NE(p->GetComponent<eng::Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(p->GetComponent<eng::Rigidbody>()->mass(), p->mass);
  }
  // Baseline in the view's local space, taken at this moment of the ride; 0.3 s later the piece
  // must be more than 1 unit away from it.
  const eng::Vector3 restLid = parts[4]->transform().localPosition();
  Ride(0.3f);
  EXPECT_GT(eng::Vec3::Distance(parts[4]->transform().localPosition(), restLid), 1.0f) << "the pieces fly apart";

  // After timeBeforeDestruct the pieces are gone and the view is back in its pool.
  Ride(4);
  ASSERT_NE(poolOf(), nullptr);
  EXPECT_EQ(poolOf()->freeObjects.size(), 1u);
  EXPECT_FALSE(view->activeSelf());

  obstacle->ResetPrefab();
  EXPECT_TRUE(intact->gameObject().activeSelf());
  EXPECT_FALSE(intact->objInstante);
  Restart();
  Ride(0.7f);
  EXPECT_EQ(intact->objInstante.get(), view) << "the same pooled view, pieces back in place and launched again";
  // A count of one object in total shows that the second break took the released view and did not
  // create another.
  EXPECT_EQ(poolOf()->totalObjectsCount, 1);
  for (auto* p : view->GetComponentsInChildren<DestructiblePart>()) EXPECT_TRUE(p->isInit);
  EXPECT_EQ(view->GetComponentsInChildren<DestructiblePart>().size(), 6u);

  // Reset while the pieces still fly: the view goes back at once; the next break reuses it.
  obstacle->ResetPrefab();
  // Checked with no Ride after the reset, so the return to the pool has to happen inside
  // ResetPrefab and not on a later step.
  EXPECT_EQ(poolOf()->freeObjects.size(), 1u);
  Restart();
  Ride(0.7f);
  EXPECT_EQ(intact->objInstante.get(), view);
  EXPECT_EQ(poolOf()->totalObjectsCount, 1);

  // A break whose view released itself, then handed to another crate, is not taken back by
  // the first crate's reset.
  Ride(4.5f);
  // Same z but 10 to the side, and the rider restarts at x 10, so it hits this crate and leaves
  // the first one alone. The pool's single free view then passes to the new crate.
  eng::GameObject* other = Place("track/objects/obstacle_crate", 5, 10);
  Restart(10);
  Ride(0.7f);
  EXPECT_EQ(other->GetComponent<ObstacleScript>()->destructible->objInstante.get(), view);
  obstacle->ResetPrefab();
  // The first crate has not been reset since its own last break, so this reset must recognise that
  // the view now serves another crate. Releasing it here would make the second crate's pieces
  // vanish in mid-flight.
  EXPECT_TRUE(view->activeSelf());
  EXPECT_EQ(poolOf()->totalObjectsCount, 1);
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
}

}  // namespace

namespace {

// The section that carries a platform moves it, as a kinematic body, once the rider reaches
// its trigger zone.
TEST_F(TrackObjects, TheGapSectionsPlatformBobsOnItsKinematicBody) {
  // These registrations come before LoadTemplate because the section holds component types beyond
  // those the single track objects need, and a type has to be known when the template is read.
  RegisterTrackCurves();
  RegisterTrackPisteMesh();
  RegisterTrackLevelBuilder();
  RegisterRaceYields();  // the section also holds scoring targets
  RegisterYieldsArt();
  Ambiance::RegisterAmbiance();  // its decor follows the theme
  Ambiance::RegisterAmbianceContent();
  eng::GameObject* tpl = eng::Resources::LoadTemplate("track/sections/platform_gap");
  ASSERT_NE(tpl, nullptr);
  eng::GameObject* section = eng::Instantiate(*tpl, track);
  auto* p = section->GetComponentInChildren<MovingPlatforme>(true);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->bodyToMove.get(), p->GetComponent<eng::Rigidbody>());
  EXPECT_FLOAT_EQ(p->moveDelta.y, -1.5f);
  // It waits for the rider to reach the trigger zone on the run-up, then bobs.
  ASSERT_NE(p->triggerMoving.get(), nullptr);
  const float y0 = p->transform().position().y;
  Ride(0.5f);
  EXPECT_NEAR(p->transform().position().y, y0, 1e-4f);
  // Called by hand, so the start of the motion is exact and does not depend on when the rider gets
  // to the zone. The still half second before it shows that the platform does not move by itself.
  p->triggerMoving->ActiveObstacle();  // as the rider's sensor entering the zone does
  Ride(1.0f);
  // After 1 s the platform is halfway along its moveDelta: half of -1.5 is -0.75, with 0.05
  // allowed for stepping.
  EXPECT_NEAR(p->transform().position().y, y0 - 0.75f, 0.05f);
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
}

}  // namespace
