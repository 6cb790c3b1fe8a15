/*
 * Checks the effect system end to end in a small simulated world, with silent audio, a manual
 * clock and a recording Android bridge in place of real devices. The fixture builds the pools and
 * a template effect; tests play copies of it, advance the world by fixed ticks, then inspect
 * animators, particles, camera and recorded vibrations. Shake and registry tests drive their
 * components directly, without the template.
 */
#include "toolkit/fx/fx.h"

#include <gtest/gtest.h>

#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_system.h"
#include "engine/core/core.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/recording_android_bridge.h"
#include "engine/serial/asset_registry.h"
#include "toolkit/fx/fx_animator_trigger.h"
#include "toolkit/fx/fx_cam_shake.h"
#include "toolkit/pooling/delayed_destroy.h"
#include "toolkit/pooling/pooled_object.h"
#include "toolkit/pooling/pools_manager.h"

namespace {

using namespace Ovix::MoxaToolkit;
using Pooling::PooledObject;
using Pooling::PoolsManager;

// Idle -(Play)-> Played, Idle -(Flash)-> Flashed.
const char* kController = R"({
  "type": "AnimatorController",
  "parameters": [{"name": "Play", "type": "Trigger"}, {"name": "Flash", "type": "Trigger"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "transitions": [{"to": "Played", "conditions": [{"parameter": "Play", "mode": "If"}]},
                                     {"to": "Flashed", "conditions": [{"parameter": "Flash", "mode": "If"}]}]},
    {"name": "Played"}, {"name": "Flashed"}]
})";

// Each test gets a fresh fixture, and so its own world, pools and recorded calls. The clock and
// bridge pointers are borrowed from the world's platform services, while the controller, clip and
// shake definition are owned here and must stay alive while components refer to them.
class FxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Debug::SetStderrEnabled(false);
    eng::AudioConfig cfg;
    cfg.output = eng::AudioOutputMode::Silent;
    world.GetOrAddSystem<eng::AudioSystem>(cfg);
    std::vector<std::string> errors;
    controller = eng::AnimatorController::FromJson(eng::Json::parse(kController), "fx.json", &errors);
    EXPECT_TRUE(errors.empty());
    clock = &eng::PlatformServices::Of(world).InstallClock<eng::ManualClock>();
    clock->Set(638000000000000000);
    bridge = &eng::PlatformServices::Of(world).InstallAndroidBridge<eng::RecordingAndroidBridge>();
    auto* pools = eng::GameObject::Create("Pools");
    // The manager is added to an inactive object so that its container is already assigned when
    // the object is activated.
    pools->SetActive(false);
    auto* m = pools->AddComponent<PoolsManager>();
    m->poolsContainer = &eng::GameObject::Create("PoolsContainer")->transform();
    pools->SetActive(true);
  }
  // The stderr switch is static, so it is put back for the tests that run after this one.
  void TearDown() override { eng::Debug::SetStderrEnabled(true); }

  eng::Animator* AnimatorOn(eng::GameObject* go) {
    auto* a = go->AddComponent<eng::Animator>();
    a->runtimeAnimatorController.Reset(controller.get());
    return a;
  }
  std::string State(eng::Animator* a) {
    // A trigger only takes its transition when the animator advances, so the state is read after a
    // small step. Calling this therefore changes the animator as well as reading it.
    a->Advance(0.01f);
    return a->GetCurrentAnimatorStateInfo().name;
  }
  // A "landing burst" template: animator, two particle systems, a sound, a trigger on the
  // rider's flash animator, a camera shake and a vibration; it releases itself after 0.5 s.
  FX* MakeTemplate() {
    // Lives in the asset scene, apart from the objects in play, as a source for copies. Call once
    // per test: a second call replaces the shake member and frees the definition the first
    // template refers to.
    auto* t = eng::GameObject::CreateIn(world.assetScene(), "Burst");
    t->AddComponent<PooledObject>();
    t->AddComponent<DelayedDestroy>()->delay = 0.5f;
    auto* fx = t->AddComponent<FX>();
    fx->animator.Reset(AnimatorOn(t));
    for (const char* n : {"Sparks", "Dust"})
      fx->particlesArray.emplace_back(eng::GameObject::Create(n, &t->transform())->AddComponent<eng::ParticleSystem>());
    // With automatic start off, a playing system proves that the effect started it.
    for (auto& p : fx->particlesArray) p->playOnAwake = false;
    fx->soundFx.clip.Reset(clip.get());
    fx->animatorTriggers.push_back({"Rider", "Flash"});
    shake = eng::AssetRegistry::Create<FXCamShakeDef>();
    shake->shakeDuration = 0.2f;
    // Equal minimum and maximum leave the random draw one possible result, an x offset of 0.5.
    shake->shakeDeltaMin = eng::Vector3(0.5f, 0, 0);
    shake->shakeDeltaMax = eng::Vector3(0.5f, 0, 0);
    fx->camShakeDef.Reset(shake.get());
    fx->camShakeTargetId = "Main";
    fx->vibrate = true;
    fx->vibrationType = FX::VibrationType::MEDIUM;
    return fx;
  }

  eng::World world;
  std::unique_ptr<eng::AnimatorController> controller;
  std::unique_ptr<eng::AudioClip> clip =
      std::make_unique<eng::AudioClip>("land", std::vector<float>(4000, 0.1f), 1, 8000);
  std::unique_ptr<FXCamShakeDef> shake;
  eng::ManualClock* clock = nullptr;
  eng::RecordingAndroidBridge* bridge = nullptr;
};

// Plays one template with a matching and a non-matching listener in the world, checks each part of
// the effect, then follows the copy back to its pool.
TEST_F(FxTest, OneCallPlaysEveryPartAtTheSpawnerAndTheCopyReturnsToItsPool) {
  FX* tpl = MakeTemplate();
  auto* rider = eng::GameObject::Create("Rider");
  rider->transform().set_position(eng::Vector3(3, 4, 5));
  auto* flash = rider->AddComponent<FXAnimatorTrigger>();
  flash->id = "Rider";
  flash->animator.Reset(AnimatorOn(rider));
  auto* other = eng::GameObject::Create("Other")->AddComponent<FXAnimatorTrigger>();
  // A control with an id the template doesn't name; its animator must still be in Idle at the end.
  other->id = "Else";
  other->animator.Reset(AnimatorOn(&other->gameObject()));
  auto* cam = eng::GameObject::Create("Camera")->AddComponent<FXCamShake>();
  cam->id = "Main";
  world.Tick(1.0f);  // past the vibration rate limit's start

  FX* copy = FX::TryPlayInstance(tpl, &rider->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, tpl);
  EXPECT_EQ(copy->transform().parent(), &rider->transform());
  EXPECT_EQ(copy->transform().position(), eng::Vector3(3, 4, 5));
  EXPECT_EQ(State(copy->animator.get()), "Played");
  for (auto& p : copy->particlesArray) EXPECT_TRUE(p->isPlaying());
  ASSERT_NE(copy->SfxInstance(), nullptr);
  // The sound object's name is built from the clip's name, "land", which shows that the template's
  // clip was the one used.
  EXPECT_EQ(copy->SfxInstance()->gameObject().name(), "SFX_land");
  EXPECT_EQ(State(flash->animator.get()), "Flashed");
  EXPECT_EQ(State(other->animator.get()), "Idle");
  EXPECT_TRUE(cam->shaking);
  ASSERT_EQ(bridge->vibrations().size(), 1u);
  // The expected last timing of 100 belongs to the MEDIUM type chosen in the template; changing
  // that type changes this value.
  EXPECT_EQ(bridge->vibrations()[0].timings.back(), 100);

  // Held as an object reference so that the check after the ticks can tell a released copy from a
  // destroyed one.
  eng::ObjectRef<PooledObject> pooled(copy->GetComponent<PooledObject>());
  // 40 ticks of 0.02 s make 0.8 s, well past the template's 0.5 s delay.
  for (int i = 0; i < 40; ++i) world.Tick(0.02f);
  ASSERT_TRUE(pooled);
  EXPECT_FALSE(pooled->Used());  // released by its DelayedDestroy
  // The next play reuses it.
  EXPECT_EQ(FX::TryPlayInstance(tpl, &rider->transform()), copy);
  EXPECT_EQ(FX::TryPlayInstance(nullptr), nullptr);
}

TEST_F(FxTest, AMissingParticleEntryIsReportedAndTheOthersPlay) {
  FX* tpl = MakeTemplate();
  // The empty entry goes in front, which moves the two real systems to indexes 1 and 2 and shows
  // that playing carries on past a gap.
  tpl->particlesArray.insert(tpl->particlesArray.begin(), eng::ObjectRef<eng::ParticleSystem>());
  eng::LogCapture log;
  FX* copy = tpl->PlayInstance(&eng::GameObject::Create("Spawner")->transform());
  ASSERT_NE(copy, nullptr);
  // The message must name the copy, not the template, so the text is built from the copy's own
  // name.
  EXPECT_TRUE(log.Contains("Failed to play particleSystem in gameobject:" + copy->gameObject().name() +
                           ". ParticleSystem null on list"));
  EXPECT_TRUE(copy->particlesArray[1]->isPlaying());
  EXPECT_TRUE(copy->particlesArray[2]->isPlaying());
  // Stopping walks the same list and must step over the same gap, with its own message.
  copy->StopParticles();
  EXPECT_TRUE(log.Contains("Failed to stop particleSystem in gameobject:" + copy->gameObject().name() +
                           ". ParticleSystem null on list"));
  EXPECT_FALSE(copy->particlesArray[1]->isPlaying());
}

TEST_F(FxTest, AShakeMovesOnlyTheRenderedImageInCameraSpaceAndEndsOnRealTime) {
  auto* camGo = eng::GameObject::Create("Camera");
  camGo->transform().set_position(eng::Vector3(10, 0, 0));
  camGo->transform().set_rotation(eng::Quaternion(glm::radians(eng::Vector3(0, 90, 0))));  // local +X is world -Z
  auto* cam = camGo->AddComponent<FXCamShake>();
  cam->id = "Main";
  auto def = eng::AssetRegistry::Create<FXCamShakeDef>();
  def->shakeDuration = 1.0f;
  // Replaces the default curve, which fades from 1 to 0, so the offset holds its full 0.5 for the
  // whole shake and can be checked exactly.
  def->globalShakeCurve = eng::AnimationCurve::Constant(0, 1, 1);
  def->shakeDeltaMin = def->shakeDeltaMax = eng::Vector3(0.5f, 0, 0);
  world.Tick(1.0f);
  // An id that no camera carries must start nothing.
  FXCamShake::Shake("Other", def.get());
  EXPECT_FALSE(cam->shaking);
  FXCamShake::Shake("Main", def.get());
  ASSERT_TRUE(cam->shaking);

  // The render callbacks are called by hand in place of a camera draw. The local offset (0.5, 0,
  // 0) turned by 90 degrees of yaw becomes (0, 0, -0.5), so x stays 10 and z reads -0.5.
  cam->OnPreRender();
  eng::Vector3 shown = camGo->transform().position();
  EXPECT_NEAR(shown.x, 10, 1e-4);
  EXPECT_NEAR(shown.z, -0.5f, 1e-4);
  cam->OnPostRender();
  // Compared exactly, not within a tolerance: any remainder left after a draw would add up frame
  // by frame and move the camera.
  EXPECT_EQ(camGo->transform().position(), eng::Vector3(10, 0, 0));

  // 11 ticks of 0.1 s make 1.1 s, past the 1 s duration. A render pair then runs before the flag
  // is read, giving the shake a chance to end.
  for (int i = 0; i < 11; ++i) world.Tick(0.1f);
  cam->OnPreRender();
  cam->OnPostRender();
  EXPECT_FALSE(cam->shaking);
  EXPECT_EQ(camGo->transform().position(), eng::Vector3(10, 0, 0));

  // Mirroring flips the drawn sign about half the time.
  def->randomMirrorX = true;
  int negative = 0;
  // Each call restarts the shake with a new draw. The range allows only +0.5, so a negative x can
  // come from mirroring alone. About 100 of 200 are expected with a standard deviation near 7,
  // which puts the limits of 60 and 140 more than five deviations away.
  for (int i = 0; i < 200; ++i) {
    FXCamShake::Shake("Main", def.get());
    negative += cam->shakeDelta.x < 0;
  }
  EXPECT_GT(negative, 60);
  EXPECT_LT(negative, 140);
}

// Covers both ways out of the static lists: being switched off and being destroyed.
TEST_F(FxTest, DisabledInstancesLeaveTheRegistries) {
  auto* a = eng::GameObject::Create("A");
  auto* shake = a->AddComponent<FXCamShake>();
  auto* trig = a->AddComponent<FXAnimatorTrigger>();
  EXPECT_EQ(FXCamShake::CamShakeList().size(), 1u);
  EXPECT_EQ(FXAnimatorTrigger::CamAnimList().size(), 1u);
  a->SetActive(false);
  EXPECT_TRUE(FXCamShake::CamShakeList().empty());
  EXPECT_TRUE(FXAnimatorTrigger::CamAnimList().empty());
  // Switched on again first, so that the destruction below acts on instances that should be back
  // in the lists.
  a->SetActive(true);
  world.DestroyImmediate(a);
  EXPECT_TRUE(FXCamShake::CamShakeList().empty());
  EXPECT_TRUE(FXAnimatorTrigger::CamAnimList().empty());
  (void)shake;
  (void)trig;
}

}  // namespace
