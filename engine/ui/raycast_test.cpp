/*
 * Checks which UI elements a raycast reports at a screen point, and in which order. Each test
 * builds a small scene in its own UIWorld, calls Update so that the layout is current, and
 * compares names front to back through Hits. Flags and sorting orders are then changed with no
 * further Update, so the next raycast has to reflect them by itself.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_test_util.h"

namespace eng {
namespace {

using testing::UIWorld;

std::vector<std::string> Hits(World& world, Vector2 p) {
  std::vector<std::string> names;
  for (auto& r : EventSystem::Of(world).RaycastAll(p)) names.push_back(r.gameObject->name());
  return names;
}

using Names = std::vector<std::string>;

// Siblings added later are in front, so Front precedes Back. Label, Hidden and Disabled also cover
// (500, 500), yet none may appear, each for a different reason.
TEST(Raycast, HitsFrontElementFirstAndSkipsWhatDoesNotBlock) {
  UIWorld ui;
  auto image = [&](const char* name, Vector2 c, Vector2 s, RectTransform* parent = nullptr) {
    return ui.Box(name, c, s, parent)->gameObject().AddComponent<Image>();
  };
  image("Back", {500, 500}, {400, 400});
  image("Front", {500, 500}, {100, 100});
  image("Label", {500, 500}, {50, 50})->raycastTarget = false;
  Image* ghost = image("Ghost", {500, 500}, {300, 300});
  auto* group = ghost->gameObject().AddComponent<CanvasGroup>();
  group->blocksRaycasts = false;
  // Child positions are relative to the parent's lower-left corner (350, 350).
  Image* ghostChild = image("GhostChild", {150, 150}, {10, 10}, ghost->rectTransform());
  image("Hidden", {500, 500}, {400, 400})->gameObject().SetActive(false);
  image("Disabled", {500, 500}, {400, 400})->set_enabled(false);
  ui.Update();

  EXPECT_EQ(Hits(ui.world, {500, 500}), (Names{"Front", "Back"}));
  // Back spans 300..700 and Front 450..550 on both axes, so this point is inside Back but outside
  // Front. It is also Ghost's corner, which must stay silent while its group lets rays through.
  EXPECT_EQ(Hits(ui.world, {350, 350}), (Names{"Back"}));
  EXPECT_EQ(Hits(ui.world, {100, 100}), (Names{}));

  group->blocksRaycasts = true;
  EXPECT_EQ(Hits(ui.world, {500, 500}), (Names{"GhostChild", "Ghost", "Front", "Back"}));
  // A group that ignores its parents lets its own subtree block again.
  group->blocksRaycasts = false;
  ghostChild->gameObject().AddComponent<CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_EQ(Hits(ui.world, {500, 500}), (Names{"GhostChild", "Front", "Back"}));
}

TEST(Raycast, MasksClipHitsAndHigherCanvasesComeFirst) {
  UIWorld ui;
  RectTransform* view = ui.Box("View", {500, 500}, {200, 200});
  view->gameObject().AddComponent<RectMask2D>();
  // Relative to the view's lower-left corner (400, 400): the content spans y 400..800.
  ui.Box("Content", {100, 200}, {100, 400}, view)->gameObject().AddComponent<Image>();
  ui.Update();
  EXPECT_EQ(Hits(ui.world, {500, 550}), (Names{"Content"}));
  // The content still covers y 700, but the view ends at 600, so only the mask can remove this
  // hit.
  EXPECT_EQ(Hits(ui.world, {500, 700}), (Names{})) << "outside the mask";

  GameObject* top = GameObject::Create("Popup");
  top->AddComponent<RectTransform>();
  top->AddComponent<Canvas>()->sortingOrder = 10;
  GameObject* dim = GameObject::Create("Dim", &top->transform());
  auto* rt = dim->AddComponent<RectTransform>();
  // Anchors from 0 to 1 with a zero sizeDelta make Dim fill the popup canvas, whatever its size.
  rt->anchorMin = Vector2(0);
  rt->anchorMax = Vector2(1);
  rt->sizeDelta = Vector2(0);
  dim->AddComponent<Image>();
  ui.Update();
  EXPECT_EQ(Hits(ui.world, {500, 550}), (Names{"Dim", "Content"}));
  // Only the sorting order changes here, which must be enough to reverse the two hits.
  top->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(Hits(ui.world, {500, 550}), (Names{"Content", "Dim"}));
}

}  // namespace
}  // namespace eng
