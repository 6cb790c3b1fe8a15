/*
 * Checks where layout puts children by building small UI trees, running an update or a forced
 * rebuild, and comparing the rects with sums worked out by hand. The row and column cases cover
 * padding, spacing, sharing of surplus, alignment and shrinking; the fitter cases check that an
 * object takes the size of its content. Several tests change the tree after the first update and
 * update again, so they also cover a tree that was already laid out.
 */
#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_util.h"

namespace eng {
namespace {

using testing::UIWorld;

// Rect of a child relative to its parent's top-left corner: (x, yFromTop, width, height).
Vector4 Placed(RectTransform* child) {
  RectTransform* parent = child->parentRect();
  // World y grows upwards, so the distance from the top is the parent's yMax minus the child's.
  Rect p = parent->worldRect(), c = child->worldRect();
  return Vector4(c.xMin() - p.xMin(), p.yMax() - c.yMax(), c.width, c.height);
}

void ExpectPlaced(RectTransform* child, Vector4 expected) {
  Vector4 got = Placed(child);
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(got[i], expected[i], 1e-3f) << child->gameObject().name() << " component " << i;
}

// A size left at -1 counts as unset, so another element or the default of 0 decides it.
LayoutElement* Element(RectTransform* rt, float prefW, float prefH, float flexW = -1, float flexH = -1) {
  auto* e = rt->gameObject().AddComponent<LayoutElement>();
  e->set_preferredWidth(prefW);
  e->set_preferredHeight(prefH);
  e->set_flexibleWidth(flexW);
  e->set_flexibleHeight(flexH);
  return e;
}

TEST(LayoutGroup, VerticalStacksChildrenWithPaddingAndSpacing) {
  UIWorld ui;
  RectTransform* list = ui.Box("List", {500, 500}, {300, 600});
  auto* v = list->gameObject().AddComponent<VerticalLayoutGroup>();
  v->padding = RectOffset{10, 20, 30, 40};
  v->spacing = 5;
  v->childForceExpandHeight = false;
  std::vector<RectTransform*> items;
  for (int i = 0; i < 3; ++i) {
    items.push_back(ui.Box("Item" + std::to_string(i), {0, 0}, {50, 50}, list));
    Element(items.back(), 100, 40.0f + 10.0f * static_cast<float>(i));
  }
  ui.Update();
  // Widths are controlled and expanded to the inner width 300 - 10 - 20.
  ExpectPlaced(items[0], {10, 30, 270, 40});
  // Each top is the previous top plus height plus spacing: 30 + 40 + 5 = 75, then 75 + 50 + 5 =
  // 130.
  ExpectPlaced(items[1], {10, 75, 270, 50});
  ExpectPlaced(items[2], {10, 130, 270, 60});
  // The preferred height is 230 although the list itself is 600 high.
  EXPECT_NEAR(LayoutUtility::GetPreferredHeight(*list), 30 + 40 + 5 + 50 + 5 + 60 + 40, 1e-3f);

  // Inactive and ignoring children take no place.
  items[1]->gameObject().SetActive(false);
  // This adds a second element to the same item; one ignoring element is enough to take it out.
  Element(items[0], 100, 40)->set_ignoreLayout(true);
  ui.Update();
  // The last item moves up to the first slot, directly below the top padding.
  ExpectPlaced(items[2], {10, 30, 270, 60});
}

TEST(LayoutGroup, HorizontalSharesSurplusByFlexibleSizeAndAlignsFixedChildren) {
  UIWorld ui;
  RectTransform* row = ui.Box("Row", {500, 500}, {400, 100});
  auto* h = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  h->childForceExpandWidth = false;
  h->childForceExpandHeight = false;
  RectTransform* a = ui.Box("A", {0, 0}, {10, 10}, row);
  RectTransform* b = ui.Box("B", {0, 0}, {10, 10}, row);
  Element(a, 100, 20, 1);
  Element(b, 100, 30, 3);
  ui.Update();
  // 200 px of surplus: a gets 1/4, b 3/4. Heights stay preferred, aligned to the top.
  ExpectPlaced(a, {0, 0, 150, 20});
  ExpectPlaced(b, {150, 0, 250, 30});

  // Without control of the size, children keep their own and are aligned in the row.
  h->childControlWidth = false;
  h->childControlHeight = false;
  h->childAlignment = TextAnchor::MiddleCenter;
  a->set_sizeDelta({60, 20});
  b->set_sizeDelta({80, 40});
  ui.Update();
  // The children take 60 + 80 = 140 of 400, so the row starts at 260 / 2 = 130. Each is centred in
  // height on its own: (100 - 20) / 2 = 40 and (100 - 40) / 2 = 30.
  ExpectPlaced(a, {130, 40, 60, 20});
  ExpectPlaced(b, {190, 30, 80, 40});
}

TEST(LayoutGroup, ForceExpandFillsTheRowAndMinSizesHoldWhenShort) {
  UIWorld ui;
  RectTransform* row = ui.Box("Row", {500, 500}, {300, 50});
  row->gameObject().AddComponent<HorizontalLayoutGroup>();
  RectTransform* a = ui.Box("A", {0, 0}, {10, 10}, row);
  RectTransform* b = ui.Box("B", {0, 0}, {10, 10}, row);
  ui.Update();
  // No layout element reports a size here, so both preferred sizes are 0 and the forced flexible 1
  // splits the 300 evenly.
  ExpectPlaced(a, {0, 0, 150, 50});
  ExpectPlaced(b, {150, 0, 150, 50});

  // Too little room for the preferred sizes: each shrinks from preferred towards its min.
  Element(a, 200, -1)->set_minWidth(100);
  Element(b, 300, -1)->set_minWidth(100);
  ui.Update();
  // min total 200, preferred total 500, room 300: a third of the way.
  ExpectPlaced(a, {0, 0, 100 + 100.0f / 3, 50});
  // Both still have flexible 1, but the surplus is 300 - 500, below zero, so no flexible share is
  // added.
  ExpectPlaced(b, {100 + 100.0f / 3, 0, 100 + 200.0f / 3, 50});
}

TEST(ContentSizeFitter, GrowsAGroupToItsContentAndRebuildsOnDemand) {
  UIWorld ui;
  RectTransform* list = ui.Rect("List", nullptr, {0, 1}, {0, 1}, {20, -20}, {200, 10}, {0, 1});
  auto* v = list->gameObject().AddComponent<VerticalLayoutGroup>();
  v->spacing = 10;
  v->childForceExpandHeight = false;
  auto* fit = list->gameObject().AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (char c : std::string("0123")) Element(ui.Box(std::string{'I', c}, {0, 0}, {1, 1}, list), -1, 50);
  // Code that needs the size at once, before the canvas updates.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
  EXPECT_NEAR(list->rect().height, 4 * 50 + 3 * 10, 1e-3f);
  EXPECT_NEAR(list->worldRect().yMax(), 1900, 1e-3f) << "grows downwards from its top pivot";
}

TEST(ContentSizeFitter, SizesATextToItsPreferredWidth) {
  UIWorld ui;
  RectTransform* label = ui.Box("Label", {500, 500}, {10, 10});
  auto* text = label->gameObject().AddComponent<Text>();
  text->text = "Play";
  text->fontSize = 40;
  auto* fit = label->gameObject().AddComponent<ContentSizeFitter>();
  fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  ui.Update();
  float w = label->rect().width;
  EXPECT_GT(w, 60);
  EXPECT_LT(w, 120);
  // Changing the field is all that is done here; the next update has to pick it up.
  text->text = "Play again";
  ui.Update();
  EXPECT_GT(label->rect().width, w * 2);
  EXPECT_NEAR(label->rect().height, text->preferredHeight(), 1e-3f);
}

}  // namespace
}  // namespace eng
