#include "engine/ui/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/platform/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/ui_test_util.h"

namespace eng {
namespace {

using testing::UIWorld;

// Compares within a thousandth of a pixel, because the edges come out of float products of sizes,
// pivots and matrices.
void ExpectRect(const Rect& r, float xMin, float yMin, float xMax, float yMax) {
  EXPECT_NEAR(r.xMin(), xMin, 1e-3f);
  EXPECT_NEAR(r.yMin(), yMin, 1e-3f);
  EXPECT_NEAR(r.xMax(), xMax, 1e-3f);
  EXPECT_NEAR(r.yMax(), yMax, 1e-3f);
}

// Each row is checked at two parent sizes. For the top-right corner row, the anchor lies at (400,
// 300), the offset puts the pivot at (390, 290), and a 100x50 box ending there starts at (290,
// 240). In the stretched row, sizeDelta is negative because it is added to the parent's size: 400
// - 20 = 380 wide.
TEST(RectTransform, AnchoringAndStretchingFollowAParentResize) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pos, size, pivot;
    // Screen rect in a 400×300 parent at the origin, then in 800×600.
    float before[4], after[4];
  };
  const Case cases[] = {
      {"centred box",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {100, 50},
       {0.5f, 0.5f},
       {150, 125, 250, 175},
       {350, 275, 450, 325}},
      {"top-right corner", {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1}, {290, 240, 390, 290}, {690, 540, 790, 590}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0, 0},
       {-20, -40},
       {0.5f, 0.5f},
       {10, 20, 390, 280},
       {10, 20, 790, 580}},
      {"bottom strip", {0, 0}, {1, 0}, {0, 5}, {0, 30}, {0.5f, 0}, {0, 5, 400, 35}, {0, 5, 800, 35}},
      {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 200, 300}, {0, 0, 400, 600}},
  };
  for (const Case& c : cases) {
    // Failures inside ExpectRect are reported at the helper's lines, so the trace is what tells
    // which row failed.
    SCOPED_TRACE(c.name);
    UIWorld ui;
    RectTransform* parent = ui.Rect("Parent", nullptr, {0, 0}, {0, 0}, {0, 0}, {400, 300}, {0, 0});
    RectTransform* child = ui.Rect("Child", parent, c.anchorMin, c.anchorMax, c.pos, c.size, c.pivot);
    ui.Update();
    ExpectRect(child->worldRect(), c.before[0], c.before[1], c.before[2], c.before[3]);
    // Only the parent is touched; the child has to follow in the next Update.
    parent->set_sizeDelta({800, 600});
    ui.Update();
    ExpectRect(child->worldRect(), c.after[0], c.after[1], c.after[2], c.after[3]);
    EXPECT_EQ(child->anchoredPosition(), c.pos) << "the anchored position is kept, the transform follows";
  }
}

TEST(RectTransform, OffsetsAndInsetsAgreeWithSizeAndPosition) {
  UIWorld ui;
  RectTransform* parent = ui.Rect("Parent", nullptr, {0, 0}, {0, 0}, {0, 0}, {400, 300}, {0, 0});
  RectTransform* r = ui.Rect("R", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  r->set_offsetMin({10, 20});
  r->set_offsetMax({-30, -40});
  EXPECT_EQ(r->offsetMin(), Vector2(10, 20));
  EXPECT_EQ(r->offsetMax(), Vector2(-30, -40));
  // The upper-right offsets count back from the parent's corner: 400 - 30 = 370 and 300 - 40 =
  // 260.
  ExpectRect(r->worldRect(), 10, 20, 370, 260);

  // Each call collapses the anchors on its own axis only, so it takes both to replace the
  // stretched layout. Top gives y from 300 - 5 - 50 = 245 to 295, and Left gives x from 15 to 115.
  r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 50);
  r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 15, 100);
  ExpectRect(r->worldRect(), 15, 245, 115, 295);
  // The x anchors now coincide at the left edge, so the parent's width adds nothing and
  // sizeDelta.x becomes 120 itself.
  r->SetSizeWithCurrentAnchors(0, 120);
  EXPECT_NEAR(r->rect().width, 120, 1e-4f);
}

TEST(RectTransform, CodeWrittenTransformPositionMovesTheAnchoredPosition) {
  UIWorld ui;
  RectTransform* parent = ui.Rect("Parent", nullptr, {0, 0}, {0, 0}, {0, 0}, {400, 300}, {0, 0});
  RectTransform* r = ui.Rect("R", parent, {1, 1}, {1, 1}, {-50, -50}, {20, 20});
  ui.Update();
  // Something (an animation, a follow-the-world script) moves the object by its Transform.
  r->transform().set_position(Vector3(100, 100, 0));
  // The anchor reference is the parent's upper-right corner, (400, 300), which makes the adopted
  // position (-300, -200).
  EXPECT_EQ(r->anchoredPosition(), Vector2(100 - 400, 100 - 300));
  parent->set_sizeDelta({500, 300});
  ui.Update();
  // The reference moves to x = 500 with the wider parent, and 500 - 300 = 200.
  EXPECT_NEAR(r->transform().position().x, 200, 1e-3f) << "still anchored to the right edge";
}

TEST(RectTransform, ScreenPointTestsFollowRotationAndScale) {
  UIWorld ui;
  RectTransform* r = ui.Box("R", {500, 500}, {200, 20});
  // The long side now stands upright, so the box covers x 490..510 and y 400..600.
  r->transform().set_localEulerAngles({0, 0, 90});
  EXPECT_TRUE(r->ContainsScreenPoint({500, 590}));
  EXPECT_FALSE(r->ContainsScreenPoint({590, 500}));
  r->transform().set_localScale({1, 3, 1});  // 20 tall becomes 60, rotated onto x
  EXPECT_TRUE(r->ContainsScreenPoint({525, 500}));
  auto corners = r->GetWorldCorners();
  // The corner (-100, -10) is scaled to (-100, -30), and the quarter turn takes it to (30, -100)
  // from the centre at (500, 500).
  EXPECT_NEAR(corners[0].x, 530, 1e-3f);  // bottom-left corner ends up bottom-right
  EXPECT_NEAR(corners[0].y, 400, 1e-3f);
}

TEST(Canvas, CoversTheScreenAndFollowsItsSize) {
  UIWorld ui;
  // With the override cleared, the canvas has to take its size from Screen.
  CanvasSystem::Of(ui.world).SetScreenSizeOverride(std::nullopt);
  Screen::SetResolution(ui.world, 1080, 1920);
  RectTransform* corner = ui.Rect("TopRight", nullptr, {1, 1}, {1, 1}, {-50, -50}, {100, 100});
  ui.Update();
  ExpectRect(ui.root().worldRect(), 0, 0, 1080, 1920);
  ExpectRect(corner->worldRect(), 980, 1820, 1080, 1920);
  // The window is resized (or goes fullscreen): the layout stays anchored.
  Screen::SetResolution(ui.world, 720, 1280);
  // An ordinary world tick has to pick up the new resolution, without the test helper's Update.
  ui.world.Tick(1 / 60.f);
  ExpectRect(ui.root().worldRect(), 0, 0, 720, 1280);
  ExpectRect(corner->worldRect(), 620, 1180, 720, 1280);
}

TEST(CanvasScaler, ScaleFactorMatchesWidthHeightOrBoth) {
  struct Case {
    int w, h;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float expected;
    Vector2 landscapeReference{0.0f, 0.0f};
  };
  using M = CanvasScaler::ScreenMatchMode;
  const Case cases[] = {
      {1080, 1920, M::MatchWidthOrHeight, 0.0f, 1.0f},
      {540, 960, M::MatchWidthOrHeight, 0.0f, 0.5f},
      {1080, 2400, M::MatchWidthOrHeight, 0.0f, 1.0f},
      {1080, 2400, M::MatchWidthOrHeight, 1.0f, 1.25f},
      {1920, 1080, M::MatchWidthOrHeight, 0.0f, 16.0f / 9.0f},
      {1920, 1080, M::MatchWidthOrHeight, 1.0f, 0.5625f},
      {1920, 1080, M::MatchWidthOrHeight, 0.5f, 1.0f},
      {1920, 1080, M::Expand, 0.0f, 0.5625f},
      {1920, 1080, M::Shrink, 0.0f, 16.0f / 9.0f},
      // A landscape reference takes over only on a screen wider than tall.
      {1280, 720, M::Expand, 0.0f, 720.0f / 1080.0f, {1920, 1080}},
      {2560, 1080, M::Expand, 0.0f, 1.0f, {1920, 1080}},
      {540, 960, M::Expand, 0.0f, 0.5f, {1920, 1080}},
      {1000, 1000, M::Expand, 0.0f, 1000.0f / 1920.0f, {1920, 1080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " match " + std::to_string(c.match));
    UIWorld ui(c.w, c.h);
    auto* scaler = ui.canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->screenMatchMode = c.mode;
    scaler->matchWidthOrHeight = c.match;
    scaler->landscapeReferenceResolution = c.landscapeReference;
    ui.Update();
    EXPECT_NEAR(ui.canvas->scaleFactor(), c.expected, 1e-4f);
    // The canvas rect is the screen in reference units; world space stays in pixels.
    EXPECT_NEAR(ui.root().rect().width * c.expected, static_cast<float>(c.w), 1e-2f);
    ExpectRect(ui.root().worldRect(), 0, 0, static_cast<float>(c.w), static_cast<float>(c.h));
  }
}

TEST(CanvasScaler, ReferenceLayoutKeepsItsProportionsOnASmallerScreen) {
  UIWorld ui(540, 960);
  ui.canvas->gameObject().AddComponent<CanvasScaler>();
  RectTransform* button = ui.Rect("Button", nullptr, {0.5f, 0}, {0.5f, 0}, {0, 200}, {400, 100});
  ui.Update();
  // The scale is 0.5. In reference units the button spans x 340..740 and y 150..250, and half of
  // that is the expected rect.
  ExpectRect(button->worldRect(), 170, 75, 370, 125);
}

}  // namespace
}  // namespace eng
