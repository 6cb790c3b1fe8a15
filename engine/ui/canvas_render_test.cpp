/*
 * Renders small worlds through GL and checks the canvas from outside: pixel colours, lit text
 * pixels, and the allocations of a warmed-up frame. Each test sets the canvas screen size to that
 * of its target, so without a scaler one canvas unit is one pixel and expected positions follow
 * from the anchors. Results are read after at least one whole frame, because the canvas is drawn
 * in an overlay pass of the render system.
 */
#include <cmath>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/driver_allocations.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_test_world.h"
#include "engine/render/trail_renderer.h"
#include "engine/testing/alloc_counter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {
namespace {

// With sizeDelta at zero the rect fills the area between its anchors: (0, 0.5) to (1, 1) on a
// 64x64 canvas covers x 0 to 64 and y 32 to 64. An anchor above 1 makes the child reach past its
// parent.
RectTransform* Stretch(GameObject* parent, const char* name, Vector2 amin, Vector2 amax) {
  GameObject* go = GameObject::Create(name, &parent->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = amin;
  rt->anchorMax = amax;
  rt->sizeDelta = Vector2(0.0f);
  return rt;
}

TEST(CanvasRender, DrawsOverTheSceneThroughTheRenderSystem) {
  testing::GLWorld gl(64, 64);
  // The test reads pixels through gl.rs, so it ends here if there is no render system.
  ASSERT_NE(gl.rs, nullptr);
  gl.AddCamera();
  CanvasSystem::Of(gl.world).SetScreenSizeOverride(Vector2(64, 64));
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  Stretch(canvas, "Top", {0, 0.5f}, {1, 1})->gameObject().AddComponent<Image>()->color = Color::red;
  // A half-transparent group over the bottom-left quarter; a mask cuts a child to the quarter.
  RectTransform* quarter = Stretch(canvas, "Quarter", {0, 0}, {0.5f, 0.5f});
  quarter->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  quarter->gameObject().AddComponent<RectMask2D>();
  // The parent is 32 px wide, so an anchor of 2 makes this child 64 px wide, and the mask leaves
  // the left 32.
  RectTransform* wide = Stretch(&quarter->gameObject(), "Wide", {0, 0}, {2, 1});
  wide->gameObject().AddComponent<Image>()->color = Color::green;

  gl.world.Tick(1 / 60.f);
  // Of the three samples, (32, 48) lies in the top half, (16, 16) in the masked quarter, and (48,
  // 16) where the wide child would show without its mask.
  Color32 top = gl.rs->ReadPixel(32, 48);
  EXPECT_EQ(top, Color32(255, 0, 0, 255));
  Color32 quarterPx = gl.rs->ReadPixel(16, 16);
  EXPECT_EQ(quarterPx.r, 0);
  // Full alpha at 0.5 becomes 127.5 + 0.5 = 128, and green blended at 128/255 over black gives
  // about 128.
  EXPECT_NEAR(quarterPx.g, 128, 2) << "green at half alpha over black";
  EXPECT_EQ(gl.rs->ReadPixel(48, 16), Color32(0, 0, 0, 255)) << "clipped by the mask";
  // The unclipped and the clipped image need a command each.
  EXPECT_EQ(CanvasSystem::Of(gl.world).lastDrawList().commands().size(), 2u);
}

TEST(CanvasRender, TextGlyphsReachTheScreen) {
  testing::GLWorld gl(128, 64);
  ASSERT_NE(gl.rs, nullptr);
  gl.AddCamera();
  CanvasSystem::Of(gl.world).SetScreenSizeOverride(Vector2(128, 64));
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  auto* text = Stretch(canvas, "Label", {0, 0}, {1, 1})->gameObject().AddComponent<Text>();
  text->text = "<b>GO</b>";
  text->fontSize = 40;
  text->color = Color::white;
  text->alignment = TextAnchor::MiddleCenter;
  gl.world.Tick(1 / 60.f);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(gl.rs->ReadPixels(rgba, w, h));
  // The red channel is enough for white text. Each pixel takes four bytes, so (x, y) starts at (y
  // * w + x) * 4.
  int lit = 0, litEdges = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rgba[static_cast<size_t>((y * w + x) * 4)] > 128) {
        ++lit;
        // Centred in 128 px, the text spans about x 30 to 97, which leaves some 10 px before each
        // margin.
        if (x < 20 || x >= 108) ++litEdges;  // about 67 px of text, centred
      }
  EXPECT_GT(lit, 150) << "two bold 40 px letters";
  EXPECT_EQ(litEdges, 0) << "centred: nothing near the edges";
}

// The driver's allocations are not ours: a test leaves what happens inside driver calls out of
// its count.
struct UncountedDriver {
  // The hooks are global, so the destructor replaces them with empty ones and later tests run
  // without them.
  UncountedDriver() { SetDriverScopeHooks({&Enter, &Leave}); }
  ~UncountedDriver() { SetDriverScopeHooks({}); }
  // The scope opens and closes in two separate calls, so it cannot be a local variable. Placement
  // new builds it in static storage without touching the heap, and Leave ends it by calling the
  // destructor directly.
  static void Enter() { new (&slot) testing::UncountedScope; }
  static void Leave() { std::launder(reinterpret_cast<testing::UncountedScope*>(&slot))->~UncountedScope(); }
  // UncountedScope holds no state (it counts nesting per thread), so one slot serves every level.
  alignas(testing::UncountedScope) static inline unsigned char slot[sizeof(testing::UncountedScope)];
};

// A steady windowed frame: a camera, meshes, particles, a trail and a canvas with texts and
// images allocate nothing in our code once warmed up.
TEST(CanvasRender, SteadyWindowedFrameAllocatesNothing) {
  testing::GLWorld gl(96, 160);
  ASSERT_NE(gl.rs, nullptr);
  gl.AddCamera(Vector3(0, 0, -5));
  Material* lit = gl.AddMaterial("Lit", Color(0.8f, 0.5f, 0.2f));
  for (int i = 0; i < 4; ++i) gl.AddQuad(Vector3(static_cast<float>(i) - 1.5f, 0, 2), 0.8f, lit);
  GameObject* sparks = GameObject::Create("Sparks");
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->rateOverTime = 60.0f;
  ps->startLifetime = ParticleRange(0.5f);
  ps->Play();
  GameObject* mover = GameObject::Create("Mover");
  auto* trail = mover->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.05f;
  CanvasSystem::Of(gl.world).SetScreenSizeOverride(Vector2(96, 160));
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 3; ++i) {
    // Row 2 spans 0.6 to 0.85 of the height; the step of 0.3 against a height of 0.25 keeps the
    // rows apart.
    RectTransform* row = Stretch(canvas, "Row", {0, 0.3f * i}, {1, 0.3f * i + 0.25f});
    row->gameObject().AddComponent<Image>()->color = Color(0.2f, 0.2f, 0.6f, 0.7f);
    RectTransform* label = Stretch(&row->gameObject(), "Label", {0, 0}, {1, 1});
    Text* t = label->gameObject().AddComponent<Text>();
    t->text = "Row " + std::to_string(i);
    t->fontSize = 16;
  }
  // Keeps the mover in motion, so the trail has new points to add while the frames are counted.
  auto step = [&](int i) {
    mover->transform().set_position(Vector3(std::sin(static_cast<float>(i) * 0.1f), -1.0f, 1.0f));
  };
  // Warm-up: buffers and pools reach their steady sizes (the trail keeps half a second).
  for (int i = 0; i < 120; ++i) {
    step(i);
    gl.Frame();
  }
  // Declared before the counter, so the hooks are in place from the first counted frame.
  UncountedDriver driver;
  testing::AllocationCounter count;
  // The index continues from the warm-up, so the mover does not jump and the trail keeps its
  // steady motion.
  for (int i = 120; i < 240; ++i) {
    step(i);
    gl.Frame();
  }
  EXPECT_EQ(count.allocations(), 0) << count.bytes() << " bytes";
  // These checks make sure the frames did real work: live particles, more than four draw calls,
  // and canvas geometry.
  EXPECT_GT(gl.rs->stats().particles, 0);
  EXPECT_GT(gl.rs->stats().drawCalls, 4);
  EXPECT_GT(CanvasSystem::Of(gl.world).lastDrawList().indices().size(), 0u);
}

}  // namespace
}  // namespace eng
