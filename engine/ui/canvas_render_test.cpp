#include <gtest/gtest.h>

#include "engine/render/render_test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace eng {
namespace {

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
  RectTransform* wide = Stretch(&quarter->gameObject(), "Wide", {0, 0}, {2, 1});
  wide->gameObject().AddComponent<Image>()->color = Color::green;

  gl.world.Tick(1 / 60.f);
  Color32 top = gl.rs->ReadPixel(32, 48);
  EXPECT_EQ(top, Color32(255, 0, 0, 255));
  Color32 quarterPx = gl.rs->ReadPixel(16, 16);
  EXPECT_EQ(quarterPx.r, 0);
  EXPECT_NEAR(quarterPx.g, 128, 2) << "green at half alpha over black";
  EXPECT_EQ(gl.rs->ReadPixel(48, 16), Color32(0, 0, 0, 255)) << "clipped by the mask";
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
  int lit = 0, litEdges = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (rgba[static_cast<size_t>((y * w + x) * 4)] > 128) {
        ++lit;
        if (x < 20 || x >= 108) ++litEdges;  // about 67 px of text, centred
      }
  EXPECT_GT(lit, 150) << "two bold 40 px letters";
  EXPECT_EQ(litEdges, 0) << "centred: nothing near the edges";
}

}  // namespace
}  // namespace eng
