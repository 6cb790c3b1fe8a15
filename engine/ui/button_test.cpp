/*
 * Plays scripted touches into a small UI world and checks the clicks, tints and scrolling that
 * result. A test either hands a whole script to ui.Play with a number of frames, or starts it
 * through ui.input and runs the world in steps, which lets it look at or change state between
 * touches. The numbers in a script are frames, so the step lengths must fit them.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_test_util.h"

namespace eng {
namespace {

using testing::UIWorld;

struct Clicks {
  int count = 0;
  void Count() { ++count; }
};

// The button covers 200 by 100 around its centre: at (540, 300) that is x 440 to 640 and y 250 to
// 350. The listener keeps a reference to clicks, so the counter must live as long as the button
// can be clicked.
Button* MakeButton(UIWorld& ui, const char* name, Vector2 centre, Clicks& clicks, RectTransform* parent = nullptr) {
  GameObject& go = ui.Box(name, centre, {200, 100}, parent)->gameObject();
  go.AddComponent<Image>();
  auto* b = go.AddComponent<Button>();
  b->onClick.Add([&clicks] { clicks.Count(); });
  return b;
}

TEST(Button, TapClicksOnce) {
  UIWorld ui;
  Clicks clicks;
  MakeButton(ui, "Play", {540, 300}, clicks);
  InputScript s;
  s.Tap(1, {560, 310});
  ui.Play(s, 6);
  EXPECT_EQ(clicks.count, 1);
}

TEST(Button, PressThenDragAwayOrReleaseElsewhereDoesNotClick) {
  struct Case {
    const char* name;
    InputScript script;
  };
  InputScript dragAway, dragBack, releaseOnOther, outsideThenIn;
  dragAway.Drag(1, {540, 300}, {540, 700}, 5);
  outsideThenIn.Drag(1, {900, 900}, {540, 300}, 5);
  // Goes down on Play and up at the centre of Other, so neither button sees both halves of a
  // click.
  releaseOnOther.Down(1, {540, 300}).Up(3, {540, 1000}, 0);
  const Case cases[] = {{"drag away", dragAway},
                        {"release on another button", releaseOnOther},
                        {"press outside, release inside", outsideThenIn}};
  // Each case gets its own world, so no press or selection carries over from the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIWorld ui;
    Clicks clicks, other;
    MakeButton(ui, "Play", {540, 300}, clicks);
    MakeButton(ui, "Other", {540, 1000}, other);
    ui.Play(c.script, 10);
    EXPECT_EQ(clicks.count, 0);
    EXPECT_EQ(other.count, 0);
  }
}

TEST(Button, NotInteractableOrGroupDisabledDoesNotClick) {
  UIWorld ui;
  Clicks clicks;
  Button* b = MakeButton(ui, "Play", {540, 300}, clicks);
  b->set_interactable(false);
  InputScript s;
  // One tap for each phase below: the runs end after frames 3, 7 and 11, so the taps at 1, 4 and 8
  // meet a disabled button, a disabled group, and both enabled.
  s.Tap(1, {540, 300}).Tap(4, {540, 300}).Tap(8, {540, 300});
  ui.input.PlayScript(s);
  ui.world.Run(3);
  EXPECT_EQ(clicks.count, 0);
  // Enabled again before the second tap, so that only the group on the root can be what blocks it.
  b->set_interactable(true);
  auto* group = ui.root().gameObject().AddComponent<CanvasGroup>();
  group->interactable = false;
  ui.world.Run(4);
  EXPECT_EQ(clicks.count, 0);
  group->interactable = true;
  ui.world.Run(4);
  EXPECT_EQ(clicks.count, 1);
}

TEST(Button, ColourTintFollowsPressAndDisabledStates) {
  UIWorld ui;
  Clicks clicks;
  Button* b = MakeButton(ui, "Play", {540, 300}, clicks);
  // Without a fade the tint reaches its target at once and can be compared exactly.
  b->colors.fadeDuration = 0;
  Graphic* g = b->graphic();
  InputScript s;
  // Held from frame 1 to frame 3: the first run of two frames stops during the press, the second
  // after the release.
  s.Down(1, {540, 300}).Up(3);
  ui.input.PlayScript(s);
  ui.world.Run(2);
  EXPECT_EQ(g->tint(), b->colors.pressedColor);
  ui.world.Run(2);
  EXPECT_EQ(g->tint(), b->colors.selectedColor) << "a tapped button stays selected until something else is";
  // A group switching interactable off sends no event: the next frame shows it anyway.
  ui.root().gameObject().AddComponent<CanvasGroup>()->interactable = false;
  ui.world.Run(1);
  EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);
  EXPECT_EQ(g->tint(), b->colors.disabledColor);
  EXPECT_EQ(g->drawColor().a, b->colors.disabledColor.a) << "the tint multiplies the image colour";
}

// A handler on a parent gets what its children's graphics receive.
struct PressLog : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
  std::vector<std::string> log;
  void OnPointerDown(PointerEventData& e) override {
    // Logs the object the raycast hit, not the one handling the event, so "down Icon" in the
    // panel's log shows that the event came up from the child.
    log.push_back("down " + e.pointerPressRaycast.gameObject->name());
  }
  void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(PointerEventData& e) override { log.push_back("click " + std::to_string(e.clickCount)); }
};

TEST(EventSystem, EventsBubbleToTheFirstHandlerUpTheHierarchy) {
  UIWorld ui;
  RectTransform* panel = ui.Box("Panel", {500, 500}, {400, 400});
  auto* log = panel->gameObject().AddComponent<PressLog>();
  // Placed relative to the panel, which spans 300 to 700 on both axes, so (200, 200) lands at
  // (500, 500), where the first two taps go. The panel has no graphic of its own.
  ui.Box("Icon", {200, 200}, {50, 50}, panel)->gameObject().AddComponent<Image>();
  InputScript s;
  s.Tap(1, {500, 500}).Tap(4, {500, 500}).Tap(8, {100, 100});
  ui.Play(s, 11);
  EXPECT_EQ(log->log, (std::vector<std::string>{"down Icon", "up", "click 1", "down Icon", "up", "click 2"}))
      << "two taps within 0.3 s count as a double click; a tap beside the icon reaches nothing";
  EXPECT_FALSE(EventSystem::Of(ui.world).IsPointerOverGameObject());
}

TEST(EventSystem, IsPointerOverGameObjectWhileATouchIsOnTheInterface) {
  UIWorld ui;
  ui.Box("Panel", {500, 500}, {400, 400})->gameObject().AddComponent<Image>();
  auto& es = EventSystem::Of(ui.world);
  InputScript s;
  // Down inside the panel, then at frame 3 moved to (10, 10), outside its 300 to 700 span, while
  // the finger stays down until frame 5. The second check, after frame 4, therefore tests a touch
  // that is still active but no longer over anything.
  s.Down(1, {500, 500}).Move(3, {10, 10}).Up(5);
  ui.input.PlayScript(s);
  ui.world.Run(2);
  EXPECT_TRUE(es.IsPointerOverGameObject());
  EXPECT_TRUE(es.IsPointerOverGameObject(0));
  EXPECT_FALSE(es.IsPointerOverGameObject(1));
  ui.world.Run(2);
  EXPECT_FALSE(es.IsPointerOverGameObject());
}

TEST(Button, DraggingInsideAScrollViewScrollsInsteadOfClicking) {
  UIWorld ui;
  // Spans y 560 to 1360 and x 240 to 840, which puts the item, at x 300 in the content, at screen
  // x 540.
  RectTransform* view = ui.Box("View", {540, 960}, {600, 800});
  view->gameObject().AddComponent<Image>();
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  RectTransform* content = ui.Rect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 2000}, {0.5f, 1});
  scroll->content.Reset(content);
  Clicks clicks;
  MakeButton(ui, "Item", {300, 1900}, clicks, content);  // 100 below the content top
  ui.Update();
  // The item sits at the view's top: (540, 1360 - 100).
  InputScript tap, drag;
  tap.Tap(1, {540, 1260});
  ui.Play(tap, 4);
  EXPECT_EQ(clicks.count, 1);
  drag.Drag(1, {540, 1260}, {540, 1460}, 4);
  ui.Play(drag, 7);
  // Still 1 from the earlier tap: the drag began on the item but added no click.
  EXPECT_EQ(clicks.count, 1);
  // The first 50 px only cross the drag threshold; the rest moves the content, then it glides.
  EXPECT_GT(content->anchoredPosition().y, 150.0f);
  EXPECT_LT(content->anchoredPosition().y, 400.0f);
}

}  // namespace
}  // namespace eng
