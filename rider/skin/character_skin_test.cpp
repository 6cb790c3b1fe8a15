/*
 * Exercises CharacterSkin on a small skin assembled in code, calling its methods directly and
 * reading the results back from the engine objects they act on. The fixture wires the parts
 * together while the root is inactive, then activates it; Frames() moves the world on in steps of
 * 1/60 s, which is what lets routines, particles and wheels progress. Vibrations end up in a
 * recording bridge, so a test can count pulses by their length. Frame counts are chosen against
 * the durations given to the skin, so changing kDt can move a check to the other side of a
 * deadline.
 */
#include "rider/skin/character_skin.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animator_controller.h"
#include "engine/core/core.h"
#include "engine/math/quaternion.h"
#include "engine/mesh/mesh_kit.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/recording_android_bridge.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/serial/json_io.h"
#include "rider/skin/player_skin_def.h"
#include "toolkit/vibration/vibration_manager.h"

namespace {

using Ovix::MoxaToolkit::FX;
using Ovix::MoxaToolkit::Vibration::VibrationManager;
constexpr float kDt = 1.0f / 60.0f;

// isGrounded starts true, so a test that reads false knows UpdateAnimator() wrote it. The only
// transition leads to Won on the Win trigger, so reaching Won means the trigger arrived.
const char* kController = R"({
  "type": "AnimatorController",
  "parameters": [{"name": "Speed", "type": "Float"}, {"name": "isGrounded", "type": "Bool", "defaultBool": true},
                 {"name": "Win", "type": "Trigger"}],
  "defaultState": "Ride",
  "states": [{"name": "Ride"}, {"name": "Won"}],
  "anyStateTransitions": [{"to": "Won", "conditions": [{"parameter": "Win", "mode": "If"}]}]
})";

// The two colours differ from each other and from the red and yellow of the flashes, so a colour
// given back to the wrong renderer, or not given back, shows up.
const eng::Color kBodyColor(0.1f, 0.45f, 1.0f);
const eng::Color kRiderColor(0.9f, 0.9f, 0.9f);

// A skin built in code with one of everything the movement drives: animator, two renderers
// (the body's material shared with another object), dust, boost flames, a dive trail, the two
// landing bursts and a steering front wheel beside a rear one.
class CharacterSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bridge = &eng::PlatformServices::Of(world).InstallAndroidBridge<eng::RecordingAndroidBridge>();
    VibrationManager::settings().LogEnabled = false;
    std::vector<std::string> errors;
    controller = eng::AnimatorController::FromJson(eng::Json::parse(kController), "skin.json", &errors);
    ASSERT_TRUE(errors.empty());
    bodyMat = assets().Add(std::make_unique<eng::Material>("Lit", "paint"));
    bodyMat->set_color(kBodyColor);
    riderMat = assets().Add(std::make_unique<eng::Material>("Lit", "rider"));
    riderMat->set_color(kRiderColor);
    world.Tick(1.0f);  // past the vibration rate limit's start

    root = eng::GameObject::Create("Skin");
    // The root stays inactive until everything below it is added and wired, so activation happens
    // on a complete skin.
    root->SetActive(false);
    auto* a = root->AddComponent<eng::Animator>();
    a->runtimeAnimatorController.Reset(controller.get());
    skin = root->AddComponent<CharacterSkin>();
    skin->anim.Reset(a);
    // Body comes before Rider because a skin without a blink list flashes the first renderer
    // found, and the tests expect that to be the body.
    body = AddRenderer(Child("Body"), bodyMat);
    rider = AddRenderer(Child("Rider"), riderMat);
    // Created outside the root: it shares the body's material but is no part of the skin, so a
    // flash must leave it alone.
    other = AddRenderer(eng::GameObject::Create("OtherSkinBody"), bodyMat);
    skin->particleDust.emplace_back(AddParticles("Dust"));
    skin->particleBoost.emplace_back(AddParticles("Boost"));
    trail = Child("Trail")->AddComponent<eng::TrailRenderer>();
    trail->emitting = false;
    skin->traildRenderer.emplace_back(trail);
    perfect = AddFx("Perfect");
    bad = AddFx("Bad");
    skin->particleBoostPerfect.emplace_back(perfect);
    skin->particleBoostBad.emplace_back(bad);
    front = AddWheel("WheelFL", true);
    rear = AddWheel("WheelRR", false);
    skin->listWheel = {front, rear};
    root->SetActive(true);
  }

  eng::RenderAssets& assets() { return world.Service<eng::RenderAssets>(); }
  eng::GameObject* Child(const char* name, eng::GameObject* parent = nullptr) {
    return eng::GameObject::Create(name, &(parent ? parent : root)->transform());
  }
  eng::MeshRenderer* AddRenderer(eng::GameObject* go, eng::Material* m) {
    go->AddComponent<eng::MeshFilter>()->sharedMesh = assets().Add(eng::MeshKit::Box());
    auto* r = go->AddComponent<eng::MeshRenderer>();
    r->sharedMaterials = {m};
    return r;
  }
  eng::ParticleSystem* AddParticles(const char* name, eng::GameObject* parent = nullptr) {
    auto* ps = Child(name, parent)->AddComponent<eng::ParticleSystem>();
    // Only the skin's calls may start the particles, otherwise isPlaying() would say nothing about
    // them.
    ps->playOnAwake = false;
    // At 50 particles a second living 0.2 s, about 10 are alive at once, well under the cap of 40.
    ps->startLifetime = 0.2f;
    ps->rateOverTime = 50.0f;
    ps->maxParticles = 40;
    return ps;
  }
  FX* AddFx(const char* name) {
    eng::GameObject* go = Child(name);
    auto* fx = go->AddComponent<FX>();
    fx->particlesArray.emplace_back(AddParticles("Burst", go));
    return fx;
  }
  WheelVisual* AddWheel(const char* name, bool steering) {
    eng::GameObject* pivot = Child(name);
    eng::GameObject* tyre = Child("Tyre", pivot);
    auto* w = pivot->AddComponent<WheelVisual>();
    w->moveObject = &tyre->transform();
    w->rotateMesh = &tyre->transform();
    w->isSteeringWheel = steering;
    return w;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kDt);
  }
  int VibrationsOf(int64_t length) const {
    int n = 0;
    // The last timing of a recorded vibration is compared with the wanted length. Entries without
    // timings are skipped first, since back() needs at least one element; the result adds 1 or 0.
    for (auto& v : bridge->vibrations()) n += !v.timings.empty() && v.timings.back() == length;
    return n;
  }
  // Reads through sharedMaterial(), because material() would itself give the renderer a copy and
  // spoil the check on who owns one.
  eng::Color Own(eng::MeshRenderer* r) { return r->sharedMaterial()->color(); }

  eng::World world;
  eng::RecordingAndroidBridge* bridge = nullptr;
  std::unique_ptr<eng::AnimatorController> controller;
  eng::Material* bodyMat = nullptr;
  eng::Material* riderMat = nullptr;
  eng::GameObject* root = nullptr;
  CharacterSkin* skin = nullptr;
  eng::MeshRenderer* body = nullptr;
  eng::MeshRenderer* rider = nullptr;
  eng::MeshRenderer* other = nullptr;
  eng::TrailRenderer* trail = nullptr;
  FX* perfect = nullptr;
  FX* bad = nullptr;
  WheelVisual* front = nullptr;
  WheelVisual* rear = nullptr;
};

TEST_F(CharacterSkinTest, SetupBindsTheDefinitionAndTurnsEveryEffectOff) {
  // As a pooled copy may come back: everything on.
  skin->ActiveParticleDust(true);
  skin->ActiveParticleBoost(true, false);
  skin->ActiveEffectDive(true);
  skin->PlayParticlePerfectLand();
  skin->PlayParticleBadLand();
  ASSERT_TRUE(skin->boostVibrationRunning());

  PlayerSkinDef def;
  skin->Setup(&def);
  EXPECT_EQ(skin->SkinDef(), &def);
  EXPECT_FALSE(skin->particleDust[0]->isPlaying());
  EXPECT_FALSE(skin->particleBoost[0]->isPlaying());
  // Setup() switches the boost off with force, so flames and routine are stopped whatever
  // boostIsActif says at the time.
  EXPECT_FALSE(skin->boostIsActif);
  EXPECT_FALSE(skin->boostVibrationRunning());
  EXPECT_FALSE(trail->emitting);
  EXPECT_FALSE(perfect->particlesArray[0]->isPlaying());
  EXPECT_FALSE(bad->particlesArray[0]->isPlaying());
}

TEST_F(CharacterSkinTest, AnimatorGetsTheClampedSpeedAndWheelsSpinAndSteer) {
  // The skin clamps the speed 1.4 to 1 but hands the direction to the wheels as it is. The
  // expected angles (-30 for -2, 15 for 0.5, 30 for 1) mean that a steering wheel limits the
  // direction to one unit and turns 30 degrees for it.
  skin->UpdateAnimator(1.4f, false, -2.0f);
  EXPECT_FLOAT_EQ(skin->anim->GetFloat("Speed"), 1.0f);
  EXPECT_FALSE(skin->anim->GetBool("isGrounded"));
  EXPECT_FLOAT_EQ(front->currentSpeed, 1.0f);
  EXPECT_FLOAT_EQ(front->currentSteeringAngle, -30.0f);
  EXPECT_FLOAT_EQ(rear->currentSpeed, 1.0f);
  EXPECT_FLOAT_EQ(rear->currentSteeringAngle, 0.0f);

  Frames(6);  // full speed: 720 °/s for 0.1 s
  const eng::Quaternion want = eng::Quat::AngleAxis(72.0f, {1, 0, 0});
  // 720 degrees a second for 0.1 s is 72 degrees. The absolute value is needed because a
  // quaternion and its negative are the same rotation, with dot products of 1 and -1.
  EXPECT_NEAR(std::abs(eng::Quat::Dot(rear->rotateMesh->localRotation(), want)), 1.0f, 1e-4);

  skin->UpdateAnimator(-0.5f, true, 0.5f);
  EXPECT_FLOAT_EQ(skin->anim->GetFloat("Speed"), 0.0f);
  EXPECT_TRUE(skin->anim->GetBool("isGrounded"));
  EXPECT_FLOAT_EQ(front->currentSteeringAngle, 15.0f);

  skin->SetTrigger("Win");
  // A trigger takes effect when the animator advances, so a short step is run by hand before the
  // state is read.
  skin->anim->Advance(0.01f);
  EXPECT_EQ(skin->anim->GetCurrentAnimatorStateInfo().name, "Won");

  // Without an animator only the wheels are driven.
  skin->anim.Reset();
  skin->UpdateAnimator(0.25f, true, 1.0f);
  skin->SetTrigger("Win");
  EXPECT_FLOAT_EQ(rear->currentSpeed, 0.25f);
  EXPECT_FLOAT_EQ(front->currentSteeringAngle, 30.0f);
}

TEST_F(CharacterSkinTest, DustFollowsGroundContactAndRaisesParticles) {
  eng::ParticleSystem* dust = skin->particleDust[0].get();
  // The sequence covers staying on, switching off, staying off and switching on again, since the
  // movement may repeat the same value frame after frame.
  const bool grounded[] = {true, true, false, false, true};
  for (bool g : grounded) {
    skin->ActiveParticleDust(g);
    // Five frames are about 0.083 s, time for roughly four particles at 50 a second.
    Frames(5);
    EXPECT_EQ(dust->isPlaying(), g);
    if (g) {
      EXPECT_GT(dust->particleCount(), 0);
    }
  }
}

TEST_F(CharacterSkinTest, BoostOnTwiceVibratesOnceRunsOneRoutineAndStops) {
  skin->ActiveParticleBoost(true, false);
  // The repeated call returns early because boostIsActif already matches, so there is no second
  // medium pulse and no restart of the flames.
  skin->ActiveParticleBoost(true, false);
  EXPECT_TRUE(skin->boostIsActif);
  EXPECT_TRUE(skin->particleBoost[0]->isPlaying());
  EXPECT_EQ(VibrationsOf(VibrationManager::settings().AndroidMediumLen), 1);
  EXPECT_TRUE(skin->boostVibrationRunning());

  // Small pulses for as long as the boost lasts, at most one per MinDelay (the rate limit
  // drops a pulse that comes a hair early).
  Frames(30);
  const int small = VibrationsOf(VibrationManager::settings().AndroidSmallLen);
  EXPECT_GE(small, 4);
  EXPECT_LE(small, 10);

  skin->ActiveParticleBoost(false, false);
  EXPECT_FALSE(skin->boostIsActif);
  EXPECT_FALSE(skin->boostVibrationRunning());
  EXPECT_FALSE(skin->particleBoost[0]->isPlaying());
  Frames(30);
  // Half a second after the boost ends the count has not moved, which shows that the routine
  // itself stopped and not just that its handle was cleared.
  EXPECT_EQ(VibrationsOf(VibrationManager::settings().AndroidSmallLen), small);

  // A forced restart still leaves a single routine.
  skin->ActiveParticleBoost(true, true);
  // Force skips the early return, so this call has to stop the running routine before it starts
  // its own.
  skin->ActiveParticleBoost(true, true);
  EXPECT_TRUE(skin->boostVibrationRunning());
  skin->ActiveParticleBoost(false, true);
  EXPECT_FALSE(skin->boostVibrationRunning());
}

TEST_F(CharacterSkinTest, FlashColoursTheListedRenderersThenGivesTheirColoursBack) {
  skin->listMatBlink = {body, rider};
  skin->FlashColor(eng::Color::red, 0.5f);
  // True without a single tick: the routine runs at once up to its first wait, and BeginFlash()
  // comes before that wait.
  EXPECT_TRUE(skin->isFlashing());
  EXPECT_EQ(Own(body), eng::Color::red);
  EXPECT_EQ(Own(rider), eng::Color::red);
  EXPECT_NE(body->sharedMaterial(), bodyMat);  // a copy of its own...
  EXPECT_EQ(Own(other), kBodyColor);           // ...so the other skin does not flash
  // 20 frames are 0.33 s; the 12 that follow bring the total to 0.53 s, just past the 0.5 s of the
  // flash.
  Frames(20);
  EXPECT_EQ(Own(body), eng::Color::red);  // still within the half second
  Frames(12);
  EXPECT_FALSE(skin->isFlashing());
  EXPECT_EQ(Own(body), kBodyColor);
  EXPECT_EQ(Own(rider), kRiderColor);
}

TEST_F(CharacterSkinTest, FlashWithoutAListUsesTheFirstRendererAndWithoutAnyEndsAtOnce) {
  skin->FlashColor(eng::Color::red, 0.1f);
  EXPECT_EQ(Own(body), eng::Color::red);
  EXPECT_EQ(Own(rider), kRiderColor);
  Frames(10);
  EXPECT_EQ(Own(body), kBodyColor);

  eng::GameObject* bare = eng::GameObject::Create("Bare");
  auto* empty = bare->AddComponent<CharacterSkin>();
  // With no renderer to take, BeginFlash() leaves its material list empty, flashing_ stays false
  // and the routine returns without waiting.
  empty->FlashColor(eng::Color::red, 1.0f);
  EXPECT_FALSE(empty->isFlashing());
  Frames(2);
  EXPECT_FALSE(empty->isFlashing());
}

TEST_F(CharacterSkinTest, AFlashCutShortNeverLeavesTheFlashColourBehind) {
  skin->listMatBlink = {body};
  // A second flash during the first restores the real colour, not the first flash's.
  skin->FlashColor(eng::Color::red, 0.5f);
  Frames(10);
  // At 0.17 s the first flash is still on. FlashColor() stops its routine and puts blue back
  // before the new flash records the colour to restore, so blue is remembered and not red.
  skin->FlashColor(eng::Color::yellow, 0.2f);
  EXPECT_EQ(Own(body), eng::Color::yellow);
  // 40 frames outlast the second flash and also the moment the first would have ended, so a first
  // routine left running would have had time to interfere.
  Frames(40);
  EXPECT_EQ(Own(body), kBodyColor);

  // A skin released to its pool mid-flash comes back in its own colour.
  skin->FlashColor(eng::Color::red, 1.0f);
  // Deactivation reaches OnDisable(), which restores the colour at once instead of waiting for the
  // routine.
  root->SetActive(false);
  EXPECT_EQ(Own(body), kBodyColor);
  root->SetActive(true);
  // 70 frames are 1.17 s, longer than the flash that was cut short, so nothing of it may resume
  // after reactivation.
  Frames(70);
  EXPECT_EQ(Own(body), kBodyColor);
}

TEST_F(CharacterSkinTest, DiveTrailsAndLandingBurstsFollowTheirCalls) {
  skin->ActiveEffectDive(true);
  EXPECT_TRUE(trail->emitting);
  skin->ActiveEffectDive(false);
  EXPECT_FALSE(trail->emitting);

  skin->PlayParticlePerfectLand();
  EXPECT_TRUE(perfect->particlesArray[0]->isPlaying());
  // The two landing bursts are separate lists, so playing one must not start the other.
  EXPECT_FALSE(bad->particlesArray[0]->isPlaying());
  skin->PlayParticleBadLand();
  EXPECT_TRUE(bad->particlesArray[0]->isPlaying());
}

}  // namespace
