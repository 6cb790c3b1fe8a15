/*
 * Exercises theme changes on small hand-built themes: which theme a level picks, recolouring of
 * the shared material copies, sky, fog and light, and the follower components that carry the theme
 * to renderers, meshes, particles and spawned prefabs. Fixture tests start from the same two
 * listed themes plus a fire variant, switch with SetLevelIdx, TryAmbiance or ForceAmbiance, and
 * read the outcome from the special materials, RenderSettings or the follower's target. Followers
 * need to be live before a change can reach them, so most of those tests tick the world once
 * first. Reported problems are matched as text in the captured log, so rewording a message breaks
 * the tests that look for it.
 */
#include "ambiance/ambiance_controller.h"

#include <gtest/gtest.h>

#include "ambiance/ambiance_hide.h"
#include "ambiance/ambiance_prefab_spawner.h"
#include "ambiance/ambiance_special_color.h"
#include "ambiance/ambiance_special_color_array.h"
#include "ambiance/ambiance_special_mesh.h"
#include "ambiance/ambiance_test_util.h"
#include "ambiance/ambiant_particle_color.h"
#include "engine/core/core.h"
#include "engine/mesh/mesh_kit.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/serial/asset_registry.h"

namespace {

using namespace Ambiance;
using Ambiance::testing::AddController;
using Ambiance::testing::ThemeSet;

// Members are destroyed in reverse order, so the world declared first outlives the log capture and
// the theme set.
struct AmbianceTest : ::testing::Test {
  eng::World world;
  eng::LogCapture log;
  ThemeSet set;
  AmbianceDef* a = nullptr;
  AmbianceDef* b = nullptr;
  AmbianceDef* fire = nullptr;
  AmbianceController* c = nullptr;
  int changes = 0;

  void SetUp() override {
    // Several tests provoke messages on purpose; they are read through log instead of being
    // printed.
    eng::Debug::SetStderrEnabled(false);
    a = set.Theme("a", eng::Color(0.1f, 0.2f, 0.3f, 1));
    a->specialColors = {{.id = "piste", .color = eng::Color(1, 0, 0, 1)},
                        {.id = "border", .color = eng::Color(0, 1, 0, 1)}};
    b = set.Theme("b", eng::Color(0.7f, 0.6f, 0.5f, 1));
    b->specialColors = {{.id = "piste", .color = eng::Color(0, 0, 1, 1)}};
    fire = set.Theme("b_fire", eng::Color(1, 0.2f, 0, 1));
    fire->specialColors = {{.id = "piste", .color = eng::Color(1, 0.5f, 0, 1)}};
    // The fire theme is reachable only through b and is not in the list below, so counting through
    // levels never lands on it by itself.
    b->fireAmbiance.Reset(fire);
    set.defs->ambiances = {eng::ObjectRef<AmbianceDef>(a), eng::ObjectRef<AmbianceDef>(b)};
    c = AddController(set.defs);
    // Subscribed after the controller exists, so the counter starts at zero and covers only what a
    // test triggers itself.
    c->OnAmbianceChange += [this] { ++changes; };
  }
};

// No theme is applied here: the copies and the sky must exist from start-up alone. The "_f" and
// "_p" keys are the ones GetFlippedId and GetSpecialPistId build. Each id has only the variant its
// definition asks for, hence four entries and not six.
TEST_F(AmbianceTest, StartUpCopiesSpecialMaterialsWithFlippedAndPisteVariants) {
  const auto* mats = c->SpecialMats();
  ASSERT_NE(mats, nullptr);
  ASSERT_EQ(mats->size(), 4u);  // piste, piste_p, border, border_f
  eng::Material* border = mats->at("border");
  eng::Material* flipped = mats->at("border_f");
  // The copy must be a different object from the reference material, or recolouring a theme would
  // change the reference itself.
  EXPECT_NE(border, set.borderRef);
  EXPECT_EQ(border->name(), "border_border");
  EXPECT_EQ(flipped->name(), "border_border_f");
  EXPECT_EQ(flipped->mainTextureScale().y, -1.0f);
  EXPECT_EQ(mats->at("piste_p")->name(), "piste_special_piste_p");
  ASSERT_NE(c->SkyMat(), nullptr);
  EXPECT_EQ(eng::RenderSettings::Get().skybox.get(), c->SkyMat());
}

// The current level index already starts at 0, so the first call would look like a repeat if only
// the index were compared. After that, the same level applies again only for a forced reload or,
// as in the last step, when the fire flag changes, even though theme a has no fire variant.
TEST_F(AmbianceTest, SameLevelTwiceWithoutReloadDoesNothingElseApplies) {
  c->SetLevelIdx(0, false, false);  // the first application always happens
  EXPECT_EQ(changes, 1);
  c->SetLevelIdx(0, false, false);
  EXPECT_EQ(changes, 1);
  c->SetLevelIdx(0, false, true);
  EXPECT_EQ(changes, 2);
  c->SetLevelIdx(0, true, false);
  EXPECT_EQ(changes, 3);
}

// With three levels per theme, level 4 gives step 4 / 3 = 1, which is b, and level 6 gives step 2,
// which wraps over the two themes to a.
TEST_F(AmbianceTest, LevelsFollowTheListAFewEachAndWrap) {
  set.defs->changeAmbianceSectionCount = 3;
  const AmbianceDef* want[] = {a, a, a, b, b, b, a};
  for (int level = 0; level < 7; ++level) {
    c->SetLevelIdx(level, false, true);
    EXPECT_EQ(c->CurrentAmbiance(), want[level]) << "level " << level;
  }
  // After level 6 the progression step stays unwrapped at 6 / 3 = 2, while the real index is the
  // position in the list, 2 % 2 = 0.
  EXPECT_EQ(c->CurrentAmbianceIdx(), 2);
  EXPECT_EQ(c->CurrentAmbianceRealIdx(), 0);
}

TEST_F(AmbianceTest, ThemesRecolourTheSameMaterialObjectsInPlace) {
  // Fetched once before any theme and checked again after each change: renderers keep such
  // pointers, so a theme has to alter the object and never replace it.
  eng::Material* piste = c->GetSpecialMat("piste", false, false);
  c->TryAmbiance(a, false);
  EXPECT_EQ(piste->color(), eng::Color(1, 0, 0, 1));
  // The flipped copy follows its id too.
  EXPECT_EQ(c->GetSpecialMat("border", false, false)->color(), eng::Color(0, 1, 0, 1));
  EXPECT_EQ(c->SpecialMats()->at("border_f")->color(), eng::Color(0, 1, 0, 1));
  // No texture in the colour definition: the reference material's texture is put back.
  EXPECT_EQ(c->SpecialMats()->at("border")->mainTexture(), set.borderTex);
  c->TryAmbiance(b, false);
  EXPECT_EQ(c->GetSpecialMat("piste", false, false), piste);
  EXPECT_EQ(piste->color(), eng::Color(0, 0, 1, 1));
  EXPECT_EQ(eng::RenderSettings::Get().fogColor, b->fogColor);
}

TEST_F(AmbianceTest, FireVariantGivesColoursButTheBaseThemeKeepsSkyFogDistancesAndLight) {
  auto* light = eng::GameObject::Create("Sun")->AddComponent<eng::Light>();
  c->dirLight.Reset(light);
  auto* pano = set.Own(eng::Texture2D::Solid(eng::Color::white));
  auto* fd = set.Own(eng::AssetRegistry::Create<FogDistance>());
  fd->start = 11;
  fd->end = 22;
  b->skyPano.Reset(pano);
  b->fogDistance.Reset(fd);
  b->changeDirLight = true;
  b->dirLightColor = eng::Color(0.2f, 0.3f, 0.4f, 1);
  b->dirLightIntensity = 0.5f;
  fire->changeDirLight = true;
  fire->dirLightIntensity = 3.0f;
  c->SetLevelIdx(1, true, true);
  auto& rs = eng::RenderSettings::Get();
  // CurrentAmbiance stays the base theme while on fire; code that needs the colours in effect has
  // to ask CurrentAmbianceToUse.
  EXPECT_EQ(c->CurrentAmbiance(), b);
  EXPECT_EQ(c->CurrentAmbianceToUse(), fire);
  EXPECT_EQ(rs.fogColor, fire->fogColor);
  EXPECT_EQ(c->GetSpecialMat("piste", false, false)->color(), eng::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(rs.skybox->mainTexture(), pano);
  EXPECT_EQ(rs.fogStartDistance, 11);
  EXPECT_EQ(rs.fogEndDistance, 22);
  EXPECT_EQ(light->intensity, 0.5f);
  EXPECT_EQ(light->color, b->dirLightColor);
}

// Neither listed theme has a fog distance of its own, so the end distance of 50 can only come from
// the list's default.
TEST_F(AmbianceTest, MissingFogDistanceUsesTheDefaultAndForcingLastsUntilCleared) {
  auto* fd = set.Own(eng::AssetRegistry::Create<FogDistance>());
  fd->start = 5;
  fd->end = 50;
  set.defs->defaultFogDistance.Reset(fd);
  c->SetLevelIdx(0, false, true);
  EXPECT_EQ(eng::RenderSettings::Get().fogEndDistance, 50);
  c->ForceAmbiance(b);
  EXPECT_EQ(c->CurrentAmbiance(), b);
  // Level 0 would normally pick a, even with a forced reload, but the forced theme takes
  // precedence.
  c->SetLevelIdx(0, false, true);
  EXPECT_EQ(c->CurrentAmbiance(), b);
  // Clearing the forced theme applies the level's own theme at once, without another SetLevelIdx.
  c->ForceAmbiance(nullptr);
  EXPECT_EQ(c->CurrentAmbiance(), a);
}

// A variant is returned only if the caller allows it and the matching controller flag is on;
// otherwise the plain copy is returned, and an unknown id gives null.
TEST_F(AmbianceTest, LookupPrefersFlippedOrPisteCopiesOnlyWhenCurrentAndAllowed) {
  eng::Material* border = c->SpecialMats()->at("border");
  eng::Material* flipped = c->SpecialMats()->at("border_f");
  EXPECT_EQ(c->GetSpecialMat("border", false, true), border);  // Flip is false
  c->Flip = true;
  EXPECT_EQ(c->GetSpecialMat("border", false, true), flipped);
  EXPECT_EQ(c->GetSpecialMat("border", false, false), border);
  c->SpecialePiste = true;
  EXPECT_EQ(c->GetSpecialMat("piste", true, true), c->SpecialMats()->at("piste_p"));
  // Flip is still true here, but piste has no "_f" copy, so the lookup falls back to the plain
  // material.
  EXPECT_EQ(c->GetSpecialMat("piste", false, true), c->SpecialMats()->at("piste"));
  EXPECT_EQ(c->GetSpecialMat("nothing", true, true), nullptr);
}

// One application has to log both unknown ids, so the first does not stop the second from being
// handled, and the known piste still turns blue.
TEST_F(AmbianceTest, UndefinedMaterialsAreReportedAndTheRestStillApplies) {
  b->specialColors.push_back({.id = "ghost"});
  b->specialColorsGround.push_back({.id = "ghost_ground"});
  c->TryAmbiance(b, false);
  EXPECT_TRUE(
      log.Contains("Ambiance b is trying to set undefined special material ghost. Please check ambiance or "
                   "define it in AmbianceController "));
  EXPECT_TRUE(log.Contains("Ambiance b is trying to set undefined special material ground ghost_ground. Please"));
  EXPECT_EQ(c->GetSpecialMat("piste", false, false)->color(), eng::Color(0, 0, 1, 1));
}

// Ground sets fill one texture property per slope kind, and a set left out must not write its
// property at all. Debug colours are put in before the theme is applied, one keyed by material id
// and one by the reserved sky key.
TEST_F(AmbianceTest, GroundSetsAndDebugColours) {
  auto* good = set.Own(eng::Texture2D::Solid(eng::Color::white));
  auto* bad = set.Own(eng::Texture2D::Solid(eng::Color::black));
  SpecialColorGroundDef g{.id = "piste"};
  g.goodDef = SpecialMatSet{.albedo = eng::ObjectRef<eng::Texture2D>(good)};
  g.badDef = SpecialMatSet{.albedo = eng::ObjectRef<eng::Texture2D>(bad)};
  a->specialColorsGround = {g};
  c->debugColors.Set("border", eng::Color(1, 0, 1, 1));
  c->debugColors.Set(c->debugSkyColorKey(), eng::Color(0, 1, 1, 1));
  c->TryAmbiance(a, false);
  eng::Material* piste = c->GetSpecialMat("piste", false, false);
  EXPECT_EQ(piste->GetTexture("_GoodAlbedo"), good);
  EXPECT_EQ(piste->GetTexture("_BadAlbedo"), bad);
  EXPECT_FALSE(piste->HasTextureValue("_NormAlbedo"));  // no set given: untouched
  eng::Material* border = c->GetSpecialMat("border", false, false);
  // A debug override goes into the additive colour and clears the main texture, where a normal
  // application would put the reference texture back.
  EXPECT_EQ(border->GetColor("_ColorAdd"), eng::Color(1, 0, 1, 1));
  EXPECT_EQ(border->mainTexture(), nullptr);
  EXPECT_EQ(c->SkyMat()->GetColor("_SkyColor2"), eng::Color(0, 1, 1, 1));
}

// Two followers share a renderer with two slots: the single one takes slot 1, the array one slot
// 0. The array's entry for slot 5 is out of range, which is reported without losing its valid
// entry.
TEST_F(AmbianceTest, SpecialColorFollowersAssignSlotsAndReportMissingIds) {
  c->TryAmbiance(a, false);
  auto* go = eng::GameObject::Create("Ground");
  auto* r = go->AddComponent<eng::MeshRenderer>();
  auto* other = set.Own(std::make_unique<eng::Material>("Lit"));
  r->sharedMaterials = {eng::ObjectRef<eng::Material>(other), eng::ObjectRef<eng::Material>(other)};
  auto* sc = go->AddComponent<AmbianceSpecialColor>();
  sc->id = "border";
  sc->matIdx = 1;
  auto* arr = go->AddComponent<AmbianceSpecialColorArray>();
  arr->ids = {{0, "piste"}, {5, "piste"}};
  world.Tick(0.01f);
  EXPECT_EQ(r->sharedMaterials[0].get(), c->GetSpecialMat("piste", false, false));
  EXPECT_EQ(r->sharedMaterials[1].get(), c->GetSpecialMat("border", false, false));
  EXPECT_TRUE(log.Contains("AmbianceSpecialColorArray failed to set material at index 5, renderer max index is 1"));

  sc->id = "ghost";
  sc->Apply();
  EXPECT_TRUE(log.Contains("AmbianceSpecialColor failed to find special material id ghost"));
  EXPECT_EQ(r->sharedMaterials[1].get(), c->GetSpecialMat("border", false, false));
  // An unknown id is treated more strictly than a bad index: although the entry for slot 1 is
  // valid, the whole assignment is dropped and border stays in place.
  arr->ids = {{1, "piste"}, {0, "ghost"}};
  arr->Apply();
  EXPECT_TRUE(log.Contains("AmbianceSpecialColorArray failed to find special material id ghost"));
  EXPECT_EQ(r->sharedMaterials[1].get(), c->GetSpecialMat("border", false, false));  // nothing assigned
}

// Hiding and particle colour react to the change itself, with no tick in between, while the mesh
// follower swaps only when Apply is called.
TEST_F(AmbianceTest, HideMeshAndParticleFollowersTrackEveryChange) {
  auto rock = eng::MeshKit::Box();
  auto shard = eng::MeshKit::Cone();
  set.defs->defaultMeshes = {{"rock_big", eng::ObjectRef<eng::Mesh>(rock.get())}};
  b->specialMeshes = {{"rock_big", eng::ObjectRef<eng::Mesh>(shard.get())}};
  b->hiddenElementsIds = {"cactus"};
  b->specialColors.push_back({.id = "snow", .color = eng::Color(0.5f, 0.5f, 1, 1)});
  // Applied before the followers exist, so they must pick up the current theme when they start and
  // not wait for the next change.
  c->TryAmbiance(a, false);

  auto* go = eng::GameObject::Create("Decor");
  auto* r = go->AddComponent<eng::MeshRenderer>();
  go->AddComponent<AmbianceHide>()->id = "cactus";
  auto* filter = go->AddComponent<eng::MeshFilter>();
  auto* mesh = go->AddComponent<AmbianceSpecialMesh>();
  mesh->id = "rock_big";
  mesh->meshFilter.Reset(filter);
  auto* ps = go->AddComponent<eng::ParticleSystem>();
  go->AddComponent<AmbiantParticleColor>()->id = "snow";
  world.Tick(0.01f);
  EXPECT_TRUE(r->enabled());
  EXPECT_EQ(filter->sharedMesh.get(), rock.get());
  c->TryAmbiance(b, false);
  EXPECT_FALSE(r->enabled());
  EXPECT_EQ(ps->startColor, eng::Color(0.5f, 0.5f, 1, 1));
  mesh->Apply();  // meshes change when a section sets up
  EXPECT_EQ(filter->sharedMesh.get(), shard.get());
  c->TryAmbiance(a, false);
  EXPECT_TRUE(r->enabled());
}

TEST_F(AmbianceTest, PrefabSpawnerKeepsItsCopyForTheSameTemplateAndSwapsOtherwise) {
  auto* pine = eng::GameObject::CreateIn(world.assetScene(), "pine");
  auto* cactus = eng::GameObject::CreateIn(world.assetScene(), "cactus");
  a->specialPrefabs = {{"side", eng::ObjectRef<eng::GameObject>(pine), eng::Vector3(1, 0, 0), eng::Vector3(1, 0, 0)}};
  b->specialPrefabs = {{"side", eng::ObjectRef<eng::GameObject>(cactus), eng::Vector3(0, 2, 0), eng::Vector3(0, 2, 0)}};
  // Despite its name this is an ordinary theme, not a fire variant: it reuses a's prefab list, so
  // a change to it asks for the same template.
  auto* fire2 = set.Theme("a_again", a->fogColor);
  fire2->specialPrefabs = a->specialPrefabs;
  c->TryAmbiance(a, false);
  auto* spawnerGo = eng::GameObject::Create("Spawner");
  // Kept inactive until prefabId is set, because the spawner creates its instance as soon as the
  // object becomes active, before any tick.
  spawnerGo->SetActive(false);
  auto* sp = spawnerGo->AddComponent<AmbiancePrefabSpawner>();
  sp->prefabId = "side";
  spawnerGo->SetActive(true);
  ASSERT_TRUE(sp->instance);
  eng::GameObject* first = sp->instance.get();
  EXPECT_EQ(first->transform().localPosition(), eng::Vector3(1, 0, 0));
  c->TryAmbiance(fire2, false);  // same template: kept
  EXPECT_EQ(sp->instance.get(), first);
  c->TryAmbiance(b, false);
  ASSERT_TRUE(sp->instance);
  EXPECT_NE(sp->instance.get(), first);
  EXPECT_EQ(sp->instance->transform().localPosition(), eng::Vector3(0, 2, 0));
}

// Without a theme list, applying a level logs the problem and leaves no current theme, and lookups
// return null.
TEST(AmbianceControllerTest, WithoutDefinitionsNothingBreaks) {
  eng::World world;
  eng::LogCapture log;
  eng::Debug::SetStderrEnabled(false);
  auto* c = eng::GameObject::Create("Ambiance")->AddComponent<AmbianceController>();
  c->SetLevelIdx(3, false, true);
  EXPECT_EQ(c->CurrentAmbiance(), nullptr);
  EXPECT_EQ(c->GetSpecialMat("piste", true, true), nullptr);
  EXPECT_TRUE(log.Contains("AmbianceController has no ambiancesDef"));
}

}  // namespace
