/*
 * Checks the visual effects around the themes: material blinking, under-water fog, a scrolling
 * image and the level progression widget. Each test builds a tiny world, moves time on with
 * world.Tick and reads the component or the renderer it drives. The fog tests pair two components,
 * one fading the fog by camera height and one tinting it from the theme, which share one colour
 * without overwriting each other's part. Another test runs fog, blink and scrolling together and
 * requires that settled frames allocate no memory.
 */
#include <gtest/gtest.h>

#include "ambiance/ambiance_test_util.h"
#include "ambiance/ambiance_under_water_fog_color.h"
#include "ambiance/fog_control.h"
#include "ambiance/image_uv_mover.h"
#include "ambiance/material_blink.h"
#include "ambiance/ui_ambiances_progression.h"
#include "engine/animation/animator.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/testing/alloc_counter.h"
#include "engine/ui/image.h"

namespace {

using namespace Ambiance;

// StartBlink swaps in a private copy of the material at once, so base itself is never recoloured
// and can be put back when the blink ends.
TEST(MaterialBlinkTest, BlinksThenPutsTheDefaultMaterialBackAndReleaseCleansUp) {
  eng::World world;
  auto base = std::make_unique<eng::Material>("Lit");
  base->SetColor("_EmissionColor", eng::Color(0.1f, 0.1f, 0.1f, 1));
  auto* go = eng::GameObject::Create("Target");
  auto* r = go->AddComponent<eng::MeshRenderer>();
  r->set_sharedMaterial(base.get());
  EXPECT_TRUE(MaterialBlink::Supports(r));
  auto* blink = go->AddComponent<MaterialBlink>();
  blink->Setup(r, {.blinkColor = eng::Color(1, 0, 0, 1), .blinkColorMultiplier = 2, .blinkDuration = 0.2f});
  world.Tick(0.05f);
  blink->StartBlink();
  ASSERT_TRUE(blink->blinkMat);
  EXPECT_EQ(r->sharedMaterial(), blink->blinkMat.get());
  // The multiplier applies to all four channels, alpha included: (1, 0, 0, 1) times 2 is (2, 0, 0,
  // 2).
  EXPECT_EQ(blink->blinkMat->color(), eng::Color(2, 0, 0, 2));
  world.Tick(0.1f);
  // At 0.1 s of a 0.2 s blink the emission must lie strictly between the material's own 0.1 and
  // the full 1.0.
  const eng::Color mid = blink->blinkMat->GetColor("_EmissionColor");
  EXPECT_GT(mid.r, 0.1f);
  EXPECT_LT(mid.r, 1.0f);
  // Another 0.5 s goes well past the end of the blink, after which the component has to disable
  // itself.
  for (int i = 0; i < 5; ++i) world.Tick(0.1f);
  EXPECT_EQ(r->sharedMaterial(), base.get());
  EXPECT_FALSE(blink->enabled());
  // A second blink reuses the copy; going back to the pool destroys it.
  blink->StartBlink();
  // Released while the blink is still running, so the renderer must get its default material back
  // before the copy is gone.
  blink->OnRelease();
  EXPECT_FALSE(blink->blinkMat);
  EXPECT_EQ(r->sharedMaterial(), base.get());
}

// The fog is under water whenever the camera is below its height of 0. Above it the component is
// switched off as well as faded to zero alpha; one unit below, a single tick is enough for full
// alpha.
TEST(FogControlTest, FogSwitchesAsTheCameraCrossesTheHeight) {
  eng::World world;
  auto* go = eng::GameObject::Create("Camera");
  go->transform().set_position(eng::Vector3(0, 5, 0));
  go->AddComponent<eng::Camera>();
  auto* fog = go->AddComponent<UnderWaterFog>();
  fog->height = 0;
  auto* control = go->AddComponent<FogControl>();
  world.Tick(0.02f);
  EXPECT_FALSE(fog->enabled());
  EXPECT_EQ(fog->fogColor.a, 0.0f);
  go->transform().set_position(eng::Vector3(0, -1, 0));
  world.Tick(0.02f);
  EXPECT_TRUE(fog->enabled());
  EXPECT_NEAR(fog->fogColor.a, 1.0f, 1e-5);
  go->transform().set_position(eng::Vector3(0, 1, 0));
  world.Tick(0.02f);
  EXPECT_FALSE(fog->enabled());
  // The test never assigns cam, so the control has to find the camera on its own object.
  EXPECT_EQ(control->cam.get(), go->GetComponent<eng::Camera>());
}

// The theme follower owns red, green and blue, and the fog control owns alpha; if either wrote the
// whole colour, the other's part would be lost.
TEST(FogControlTest, UnderWaterFogTakesEachThemesWaterColourAndKeepsItsFade) {
  eng::World world;
  Ambiance::testing::ThemeSet set;
  AmbianceDef* lake = set.Theme("lake", eng::Color::white);
  lake->specialColors.push_back({.id = "water", .color = eng::Color(1, 1, 1, 1)});
  AmbianceDef* fire = set.Theme("fire", eng::Color::white);
  fire->specialColors.push_back({.id = "water", .color = eng::Color(1, 0.5f, 0, 1)});
  AmbianceController* c = Ambiance::testing::AddController(set.defs);
  auto* go = eng::GameObject::Create("Camera");
  go->transform().set_position(eng::Vector3(0, 5, 0));
  go->AddComponent<eng::Camera>();
  auto* fog = go->AddComponent<UnderWaterFog>();
  go->AddComponent<FogControl>();
  auto* follow = go->AddComponent<AmbianceUnderWaterFogColor>();
  follow->tint = eng::Color(0.2f, 0.4f, 0.6f, 1);
  c->TryAmbiance(lake, false);
  world.Tick(0.02f);
  EXPECT_EQ(fog->fogColor, eng::Color(0.2f, 0.4f, 0.6f, 0.0f));  // above the water: faded out
  go->transform().set_position(eng::Vector3(0, -1, 0));
  world.Tick(0.02f);
  c->TryAmbiance(fire, false);
  // Tint times water colour: (0.2, 0.4, 0.6) by (1, 0.5, 0) gives (0.2, 0.2, 0). There is no tick
  // after the change, so the colour follows it at once, and alpha stays at the 1 reached under
  // water.
  EXPECT_EQ(fog->fogColor, eng::Color(0.2f, 0.2f, 0.0f, 1.0f));
}

TEST(AmbianceFrameTest, SteadyFrameWithFogBlinkAndScrollingImageAllocatesNothing) {
  eng::World world;
  auto* cam = eng::GameObject::Create("Camera");
  cam->AddComponent<eng::Camera>();
  cam->AddComponent<UnderWaterFog>()->height = 10;  // under water: fog on
  cam->AddComponent<FogControl>();
  auto base = std::make_unique<eng::Material>("Lit");
  auto* target = eng::GameObject::Create("Target");
  target->AddComponent<eng::MeshRenderer>()->set_sharedMaterial(base.get());
  auto* blink = target->AddComponent<MaterialBlink>();
  auto tex = eng::Texture2D::Solid(eng::Color::white, 8);
  auto sprite = eng::Sprite::Create(tex.get());
  auto* ui = eng::GameObject::Create("Scroll");
  auto* image = ui->AddComponent<eng::Image>();
  image->sprite.Reset(sprite.get());
  auto* mover = ui->AddComponent<ImageUVMover>();
  mover->uvSpeed = eng::Vector2(0.5f, 0.25f);
  // Warm-up frames let start-up work and first-time allocations happen before anything is counted.
  for (int i = 0; i < 5; ++i) world.Tick(1 / 60.0f);
  blink->StartBlink();
  for (int i = 0; i < 30; ++i) world.Tick(1 / 60.0f);  // the blink ends: idle from here
  EXPECT_NE(image->sprite.get(), sprite.get());        // its own copy
  // Counting starts only once the blink is over, so the zero covers fog, scrolling and an idle
  // blink, not the start of one.
  eng::testing::AllocationCounter count;
  for (int i = 0; i < 20; ++i) world.Tick(1 / 60.0f);
  EXPECT_EQ(count.allocations(), 0);
  // A moved offset shows that the image was really scrolling, so the zero count does not come from
  // an idle mover.
  EXPECT_GT(mover->offset().x, 0.0f);
  EXPECT_LT(mover->offset().x, 1.0f);
}

// Level 4 in runs of three is theme step 4 / 3 = 1, which is b, and position 4 % 3 = 1 in the run:
// the first dot is done, the second is current and the third is still to come.
TEST(UIAmbiancesProgressionTest, ThreeDotsForLevelFourOfRunsOfThree) {
  eng::World world;
  Ambiance::testing::ThemeSet set;
  auto* a = set.Theme("a", eng::Color::white);
  auto* b = set.Theme("b", eng::Color::black);
  // Sprites without a texture are enough, since only their identity is compared.
  auto ta = eng::Sprite::Create(nullptr), tb = eng::Sprite::Create(nullptr);
  a->thumb.Reset(ta.get());
  b->thumb.Reset(tb.get());
  set.defs->ambiances = {eng::ObjectRef<AmbianceDef>(a), eng::ObjectRef<AmbianceDef>(b)};
  set.defs->changeAmbianceSectionCount = 3;
  auto* c = Ambiance::testing::AddController(set.defs);
  c->SetLevelIdx(4, false, true);

  auto* dotTemplate = eng::GameObject::CreateIn(world.assetScene(), "Dot");
  dotTemplate->AddComponent<eng::Animator>();
  auto* dotLevel = dotTemplate->AddComponent<UIAmbiancesProgressionLevel>();
  dotLevel->anim.Reset(dotTemplate->GetComponent<eng::Animator>());
  auto* w = eng::GameObject::Create("Widget");
  auto* cont = eng::GameObject::Create("Dots", &w->transform());
  auto* cur = eng::GameObject::Create("Cur", &w->transform())->AddComponent<eng::Image>();
  auto* next = eng::GameObject::Create("Next", &w->transform())->AddComponent<eng::Image>();
  auto* widget = w->AddComponent<UIAmbiancesProgression>();
  widget->levelPrefab.Reset(dotLevel);
  widget->levelCont.Reset(&cont->transform());
  widget->thumbCurrent.Reset(cur);
  widget->thumbAfter.Reset(next);
  world.Tick(0.01f);
  ASSERT_EQ(cont->transform().childCount(), 3);
  const bool done[] = {true, false, false}, current[] = {false, true, false};
  for (int i = 0; i < 3; ++i) {
    auto* dot = cont->transform().GetChild(i)->gameObject().GetComponent<UIAmbiancesProgressionLevel>();
    EXPECT_EQ(dot->done(), done[i]) << i;
    EXPECT_EQ(dot->current(), current[i]) << i;
  }
  // The thumbnails follow the theme applied (levels 3..5 use the second theme).
  EXPECT_EQ(cur->sprite.get(), tb.get());
  // The theme after b is step 2, which wraps over the two themes back to a.
  EXPECT_EQ(next->sprite.get(), ta.get());
  // The count is read without a tick, so the old dots must leave the container during the refresh
  // itself; otherwise it would hold six.
  c->SetLevelIdx(6, false, true);  // a refresh replaces the dots
  EXPECT_EQ(cont->transform().childCount(), 3);
}

}  // namespace
