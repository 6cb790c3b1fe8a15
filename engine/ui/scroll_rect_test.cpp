/*
 * Plays scripted pointer input against a vertical scroll view and checks the content's anchored y,
 * which is 0 at the top and 800 at the bottom (1200 of content less 400 of view). The tests cover
 * plain dragging, elastic pull with spring-back, and clamping with inertia.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/ui_test_util.h"

namespace eng {
namespace {

using testing::UIWorld;

// A 400×400 view at the screen centre with a 400×1200 content pinned to its top.
struct ScrollView {
  UIWorld ui;
  RectTransform* view;
  RectTransform* content;
  ScrollRect* scroll;

  explicit ScrollView(ScrollRect::MovementType type = ScrollRect::MovementType::Elastic) {
    view = ui.Box("View", {540, 960}, {400, 400});
    view->gameObject().AddComponent<Image>();
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = type;
    content = ui.Rect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 1200}, {0.5f, 1});
    scroll->content.Reset(content);
    ui.Update();
  }
  float y() const { return content->anchoredPosition().y; }
};

TEST(ScrollRect, DragMovesContentAndNormalizedPositionFollows) {
  ScrollView sv;
  // Without inertia the content stays where the drag left it, so the distance can be checked
  // exactly.
  sv.scroll->inertia = false;
  EXPECT_NEAR(sv.scroll->verticalNormalizedPosition(), 1.0f, 1e-4f) << "starts at the top";
  InputScript s;
  s.Drag(1, {540, 900}, {540, 1320}, 7);  // 60 px per frame; the first move crosses the threshold
  sv.ui.Play(s, 12);
  // Seven moves of 60 px make 420, less the 60 spent on crossing the threshold.
  EXPECT_NEAR(sv.y(), 360, 1e-3f);
  EXPECT_NEAR(sv.scroll->verticalNormalizedPosition(), 1.0f - 360.0f / 800.0f, 1e-4f);
  sv.scroll->set_verticalNormalizedPosition(0);
  EXPECT_NEAR(sv.y(), 800, 1e-3f) << "bottom of the content at the bottom of the view";
}

TEST(ScrollRect, ElasticPullsPastTheEdgeWithResistanceAndSpringsBack) {
  ScrollView sv;
  InputScript s;
  // Pull 290 px down past the top (the first 10 px cross the drag threshold), hold, release.
  s.Down(1, {540, 1000}).Move(2, {540, 990}).Move(3, {540, 700}).Up(6);
  sv.ui.input.PlayScript(s);
  sv.ui.world.Run(5);
  // Checked while the pointer is still held, since release would start the spring.
  EXPECT_LT(sv.y(), 0.0f);
  EXPECT_GT(sv.y(), -290.0f) << "over-stretching follows the finger less and less";
  float pulled = sv.y();
  sv.ui.world.Run(62);
  EXPECT_GT(sv.y(), pulled);
  EXPECT_NEAR(sv.y(), 0.0f, 0.5f) << "back at the top after a second";
}

TEST(ScrollRect, ClampedStopsAtTheEdgesAndInertiaGlides) {
  ScrollView sv(ScrollRect::MovementType::Clamped);
  InputScript s;
  // Drags down 400 px from the top position, where no content is hidden above.
  s.Drag(1, {540, 1000}, {540, 600}, 4);
  sv.ui.Play(s, 8);
  EXPECT_NEAR(sv.y(), 0.0f, 1e-3f) << "cannot be pulled below the top";

  InputScript flick;
  flick.Drag(1, {540, 790}, {540, 1150}, 4);  // inside the view (y 760..1160)
  sv.ui.input.PlayScript(flick);
  sv.ui.world.Run(7);
  float released = sv.y();
  sv.ui.world.Run(30);
  EXPECT_GT(sv.y(), released) << "keeps moving after release";
  sv.ui.world.Run(600);
  EXPECT_NEAR(sv.y(), 800, 1e-3f) << "stops at the bottom end";
  // Exact equality works because LateUpdate sets speeds under 1 unit per second to zero.
  EXPECT_EQ(sv.scroll->velocity(), Vector2(0.0f));
}

}  // namespace
}  // namespace eng
