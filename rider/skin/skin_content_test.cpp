// The shipped skins: their definitions and templates load cleanly and hold what the movement
// drives, a copy rides a real ground without allocating, and each look renders in its team's
// colour from the chase camera.
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "ambiance/register_ambiance.h"
#include "engine/animation/animation_components.h"
#include "engine/audio/audio_system.h"
#include "engine/core/core.h"
#include "engine/math/quaternion.h"
#include "engine/mesh/mesh_kit.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_components.h"
#include "engine/render/light.h"
#include "engine/render/render_components.h"
#include "engine/render/render_test_world.h"
#include "engine/render/screenshot.h"
#include "engine/serial/resources.h"
#include "engine/testing/alloc_counter.h"
#include "rider/skin/character_skin.h"
#include "rider/skin/player_skin_def.h"
#include "rider/skin/register_rider_skin.h"
#include "rider/skin/skin_meshes.h"
#include "toolkit/audio/register_audio.h"
#include "toolkit/audio/sound_bank.h"
#include "toolkit/fx/register_fx.h"
#include "toolkit/pooling/register_pooling.h"
#include "toolkit/vibration/vibration_manager.h"

namespace {

using Ovix::MoxaToolkit::Vibration::VibrationManager;
constexpr float kDt = 1.0f / 60.0f;
// Each test below walks this whole list, so a new skin is covered by adding its path.
const char* const kSkins[] = {"defs/skins/buggy", "defs/skins/quad", "defs/skins/sled", "defs/skins/kart"};

// Has to run before any skin is loaded, because the templates also contain render, physics,
// effect, audio and pooling components. Both the fixture's suite and the separate render test call
// it.
void RegisterTypes() {
  eng::RegisterRenderComponents();
  eng::RegisterAnimationComponents();
  eng::RegisterPhysicsComponents();
  Ovix::MoxaToolkit::RegisterFxTypes();
  Ovix::MoxaToolkit::RegisterAudioTypes();
  Ovix::MoxaToolkit::Pooling::RegisterPoolingComponents();
  RegisterRiderSkinTypes();
  Ambiance::RegisterAmbiance();  // the skins' effects follow the theme
}

// What the skin templates need in a world: sounds, meshes and materials.
void PrepareWorld(eng::World& world) {
  eng::AudioConfig audio;
  audio.output = eng::AudioOutputMode::Silent;
  world.GetOrAddSystem<eng::AudioSystem>(audio);
  Ovix::MoxaToolkit::RegisterMixerAssets(world);  // the effects' output groups
  Ovix::MoxaToolkit::LoadSoundBank();
  RegisterSkinMeshes();
}

// A flat ground on the "ground" layer, long enough to ride on.
void AddGround(eng::World& world, eng::Material* material = nullptr) {
  // The ride below covers 72 units (360 frames of 0.2), far less than the 400 given here.
  eng::Mesh* mesh = world.Service<eng::RenderAssets>().Add(eng::MeshKit::Plane(40, 400, 4, 40));
  eng::GameObject* g = eng::GameObject::Create("CombinedMesh");
  // The same layer the wheels' groundLayer mask names, so that the wheels can find this ground.
  g->set_layer(eng::LayerMask::NameToLayer("ground"));
  g->AddComponent<eng::MeshCollider>()->set_sharedMesh(mesh);
  // Without a material the ground is there for physics only, which is enough for the ride test.
  if (material) {
    g->AddComponent<eng::MeshFilter>()->sharedMesh = mesh;
    g->AddComponent<eng::MeshRenderer>()->sharedMaterials = {material};
  }
  // Brings the new collider into the physics scene now, so ground queries find it from the first
  // frame.
  eng::Physics::SyncTransforms();
}

// An empty path for null lets a missing clip fail as a mismatch instead of crashing the test.
std::string PathOf(const eng::Object* o) { return o ? eng::Resources::PathOf(o) : std::string(); }

class SkinContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterTypes(); }
  // Runs for each test because each has a world of its own, whereas the types are registered once
  // for the suite.
  void SetUp() override { PrepareWorld(world); }
  eng::World world;
};

TEST_F(SkinContentTest, EveryShippedSkinLoadsCleanlyWithALookPerTeam) {
  for (const char* path : kSkins) {
    SCOPED_TRACE(path);
    // Opened before the load, so that errors and warnings logged while reading the asset are
    // counted at the end.
    eng::LogCapture log;
    auto* def = eng::Resources::Load<PlayerSkinDef>(path);
    // Checks on pointers and sizes that later lines depend on are ASSERTs, which end the test; the
    // others let it go on and report more.
    ASSERT_NE(def, nullptr);
    EXPECT_FALSE(def->displayName.empty());
    ASSERT_EQ(def->prefabPerTeam().size(), static_cast<size_t>(kSkinTeamCount));
    for (int team = 0; team < kSkinTeamCount; ++team) {
      SCOPED_TRACE(team);
      CharacterSkin* skin = def->GetSkinForTeam(team);
      ASSERT_NE(skin, nullptr);
      ASSERT_NE(skin->anim.get(), nullptr);
      EXPECT_NE(skin->anim->runtimeAnimatorController.get(), nullptr);

      ASSERT_EQ(skin->listWheel.size(), 4u);
      int steering = 0;
      for (auto& w : skin->listWheel) {
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->moveObject && w->rotateMesh);
        EXPECT_EQ(w->groundLayer.value, eng::LayerMask::GetMask("ground"));
        steering += w->isSteeringWheel;
        // The front wheels steer.
        EXPECT_EQ(w->isSteeringWheel, w->transform().localPosition().z > 0);
      }
      EXPECT_EQ(steering, 2);

      // The skin calls Play() once and Stop() later, so these systems have to loop to last in
      // between, and must not start by themselves when a copy appears.
      for (auto* list : {&skin->particleDust, &skin->particleBoost}) {
        ASSERT_FALSE(list->empty());
        for (auto& p : *list) {
          ASSERT_TRUE(p);
          EXPECT_FALSE(p->playOnAwake);
          EXPECT_TRUE(p->looping);
        }
      }
      ASSERT_FALSE(skin->traildRenderer.empty());
      for (auto& t : skin->traildRenderer) {
        ASSERT_TRUE(t);
        // A trail that emitted from the start would draw before the first dive.
        EXPECT_FALSE(t->emitting);
      }
      // Pairs a landing list with the sound its effects must carry, so both lists go through the
      // same checks.
      struct Burst {
        const std::vector<eng::ObjectRef<CharacterSkin::FX>>* list;
        const char* sound;
      };
      for (const Burst& b :
           {Burst{&skin->particleBoostPerfect, "audio/perfect"}, Burst{&skin->particleBoostBad, "audio/bad"}}) {
        ASSERT_FALSE(b.list->empty());
        for (auto& fx : *b.list) {
          ASSERT_TRUE(fx);
          EXPECT_FALSE(fx->particlesArray.empty());
          for (auto& p : fx->particlesArray) EXPECT_TRUE(p);
          EXPECT_EQ(PathOf(fx->soundFx.clip.get()), b.sound);
        }
      }
      // The body and the rider's suit carry the team's paint; every flashing renderer is set.
      ASSERT_FALSE(skin->listMatBlink.empty());
      for (auto& r : skin->listMatBlink) ASSERT_TRUE(r && r->sharedMaterial());
      // The first flashing renderer is expected to be a painted one, and its colour has to match
      // what SkinTeamColor() says for the team.
      EXPECT_EQ(skin->listMatBlink[0]->sharedMaterial()->color(), SkinTeamColor(team));
      EXPECT_EQ(PathOf(skin->listMatBlink[0]->sharedMaterial()), "materials/skins/paint_team" + std::to_string(team));
    }
    // GetSkinForTeam() falls back to the first template, so comparing two teams shows that they
    // really have different ones.
    EXPECT_NE(def->GetSkinForTeam(0), def->GetSkinForTeam(1));
    EXPECT_EQ(log.Count(eng::LogType::Error), 0);
    EXPECT_EQ(log.Count(eng::LogType::Warning), 0);
  }
}

TEST_F(SkinContentTest, ACopyRidesARealGroundAndItsFramesAllocateNothing) {
  AddGround(world);
  VibrationManager::settings().Enabled = false;  // the platform back end is not ours to count
  VibrationManager::settings().LogEnabled = false;
  for (const char* path : kSkins) {
    SCOPED_TRACE(path);
    auto* def = eng::Resources::Load<PlayerSkinDef>(path);
    ASSERT_NE(def, nullptr);
    // The template stays untouched; only the copy is moved, set up and destroyed.
    eng::GameObject* copy = eng::Instantiate(def->GetSkinForTeam(0)->gameObject());
    auto* skin = copy->GetComponent<CharacterSkin>();
    skin->Setup(def);
    skin->ActiveParticleBoost(true, false);
    skin->ActiveEffectDive(true);
    float z = 0.0f;
    auto frame = [&](int i) {
      // 12 units a second give 0.2 a frame.
      z += 12.0f * kDt;
      copy->transform().set_position({0, 0, z});
      // The sine keeps the direction between -1 and 1 and takes about 126 frames for a full swing,
      // so the 120 measured frames steer both ways.
      skin->UpdateAnimator(0.8f, true, std::sin(i * 0.05f));
      skin->ActiveParticleDust(true);
      world.Tick(kDt);
    };
    // Four seconds of warm-up let particle, trail and other buffers grow to their working size
    // before anything is counted.
    for (int i = 0; i < 240; ++i) frame(i);
    // Resting on flat ground: every wheel touches it and sits at its rest height.
    for (auto& w : skin->listWheel) {
      EXPECT_NEAR(w->SuspensionOffset(), 0.0f, 1e-3);
      EXPECT_NEAR(w->moveObject->localPosition().y, w->defaultLocalPos.y, 1e-3);
    }
    // Makes sure that dust, flames and trail are really at work; a count of zero allocations with
    // idle effects would prove little.
    EXPECT_GT(skin->particleDust[0]->particleCount(), 0);
    EXPECT_GT(skin->particleBoost[0]->particleCount(), 0);
    EXPECT_GT(skin->traildRenderer[0]->positionCount(), 1);

    // Counts from here on, so only the next 120 frames are measured, not the loading or the
    // warm-up.
    eng::testing::AllocationCounter count;
    for (int i = 240; i < 360; ++i) frame(i);
    EXPECT_EQ(count.allocations(), 0) << count.bytes();
    // Removed at once, so the next skin starts its ride alone in the world.
    world.DestroyImmediate(copy);
  }
}

// Draws each skin from the race camera's place (behind and above) over snow and sky, writes
// skin_<name>_team<i>.png beside the test and checks that the vehicle shows in its colour.
TEST(SkinRender, EachLookDrawsInItsTeamColourFromTheChaseCamera) {
  // This test does not use the fixture, because it needs a world that can draw; types and world
  // are therefore prepared here.
  RegisterTypes();
  constexpr int kW = 270, kH = 480;
  eng::testing::GLWorld gl(kW, kH);
  ASSERT_NE(gl.rs, nullptr);
  PrepareWorld(gl.world);
  const eng::Color sky(0.55f, 0.75f, 0.95f);
  eng::Camera* cam =
      gl.AddCamera({0, 5, -10}, eng::Quat::LookRotation(eng::Vector3(0, 0.8f, 0) - eng::Vector3(0, 5, -10)));
  cam->backgroundColor = sky;
  auto* sun = eng::GameObject::Create("Sun");
  sun->transform().set_rotation(eng::Quat::Euler(50, -30, 0));
  sun->AddComponent<eng::Light>();
  AddGround(gl.world, gl.AddMaterial("Lit", eng::Color(0.93f, 0.95f, 1.0f)));

  for (const char* path : kSkins) {
    auto* def = eng::Resources::Load<PlayerSkinDef>(path);
    ASSERT_NE(def, nullptr);
    for (int team = 0; team < kSkinTeamCount; ++team) {
      SCOPED_TRACE(std::string(path) + " team " + std::to_string(team));
      eng::GameObject* copy = eng::Instantiate(def->GetSkinForTeam(team)->gameObject());
      auto* skin = copy->GetComponent<CharacterSkin>();
      skin->Setup(def);
      // A third of a second gives the dust time to appear and the wheels time to turn before the
      // picture is taken.
      for (int i = 0; i < 20; ++i) {
        skin->UpdateAnimator(0.7f, true, 0.6f);
        skin->ActiveParticleDust(true);
        gl.Frame();
      }
      const std::string file = "skin_" + def->name() + "_team" + std::to_string(team) + ".png";
      ASSERT_TRUE(eng::Screenshot::Capture(gl.world, file));
      EXPECT_TRUE(std::filesystem::exists(file));

      // Paint pixels: the team's hue, well away from sky, snow and the dark parts.
      const eng::Color want = SkinTeamColor(team);
      int paint = 0, dark = 0;
      for (int y = 0; y < kH; y += 2)
        for (int x = 0; x < kW; x += 2) {
          eng::Color32 p = gl.Pixel(x, y);
          const float r = p.r / 255.0f, g = p.g / 255.0f, b = p.b / 255.0f;
          const bool blue = b > r + 0.35f && b > g + 0.15f;
          const bool orange = r > b + 0.4f && r > g + 0.15f;
          // One of the two hue tests applies to each look: blue when the team's colour has more
          // blue than red, orange otherwise.
          paint += (want.b > want.r) ? blue : orange;
          // The three channels add up to at most 3, so a pixel counts as dark when they average
          // below 0.2.
          dark += r + g + b < 0.6f;
        }
      // Every second pixel in both directions is read: 135 * 240 = 32400 samples. The limits below
      // are then more than 324 painted and more than 81 dark ones.
      const int samples = (kW / 2) * (kH / 2);
      EXPECT_GT(paint, samples / 100) << file;  // a clearly coloured body, not a speck
      EXPECT_GT(dark, samples / 400) << file;   // tyres and frame
      // Every look is placed at the same spot, so this one has to go before the next is drawn.
      gl.world.DestroyImmediate(copy);
    }
  }
}

}  // namespace
