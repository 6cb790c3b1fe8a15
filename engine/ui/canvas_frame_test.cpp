// The canvas's per-frame work: a steady frame allocates nothing and redoes nothing; a change
// redoes only what depends on it.
#include <gtest/gtest.h>

#include "engine/testing/alloc_counter.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_util.h"

namespace eng {
namespace {

// Builds one canvas with a layout column and a masked, half-transparent panel. A test changes
// something, calls Frame, and compares sys.stats() with a copy taken before.
struct CanvasFrame : ::testing::Test {
  testing::UIWorld ui;
  CanvasSystem& sys = CanvasSystem::Of(ui.world);
  DrawList list;
  RectTransform* column = nullptr;
  Text* fitted = nullptr;
  Text* free = nullptr;
  Image* first = nullptr;

  CanvasFrame() {
    // A vertical group of rows (images, a button, a size-fitted text), and a text outside it
    // under a mask and a group.
    column = ui.Box("Column", Vector2(300, 1000), Vector2(400, 800));
    column->gameObject().AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
    for (int i = 0; i < 4; ++i) {
      RectTransform* row = ui.Rect("Row", column, Vector2(0.5f), Vector2(0.5f), Vector2(0), Vector2(100, 40));
      auto* img = row->gameObject().AddComponent<Image>();
      // Row 0 is kept for the tests to recolour, disable and move. Row 1 also gets a Button, so
      // the steady frame includes a control.
      if (i == 0) first = img;
      if (i == 1) row->gameObject().AddComponent<Button>();
    }
    RectTransform* label = ui.Rect("Label", column, Vector2(0.5f), Vector2(0.5f), Vector2(0), Vector2(100, 40));
    fitted = label->gameObject().AddComponent<Text>();
    fitted->text = "Fitted";
    fitted->fontSize = 30;
    label->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* panel = ui.Box("Panel", Vector2(800, 500), Vector2(300, 200));
    panel->gameObject().AddComponent<RectMask2D>();
    panel->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    free = ui.Box("Free", Vector2(0), Vector2(280, 60), panel)->gameObject().AddComponent<Text>();
    free->text = "Score 0";
    // Lets the first scans, layout and meshes finish, so later counts hold only what a test
    // caused.
    for (int i = 0; i < 3; ++i) Frame();
  }

  void Frame() {
    // UpdateCanvases refreshes controls and advances tweens only when frameCount differs from the
    // last value it saw, so each simulated frame has to move it on.
    ui.world.time().frameCount++;
    sys.BuildDrawList(list);
  }
  // The counters are running totals, so the cost of a step is the difference from an earlier copy.
  CanvasStats Delta(const CanvasStats& before) const {
    const CanvasStats& s = sys.stats();
    return {s.walks - before.walks, s.nodesRescanned - before.nodesRescanned, s.layoutRebuilds - before.layoutRebuilds,
            s.meshesRebuilt - before.meshesRebuilt};
  }
};

TEST_F(CanvasFrame, SteadyFrameAllocatesAndRebuildsNothing) {
  size_t indices = list.indices().size();
  // An empty canvas would also allocate nothing, so make sure there is geometry.
  ASSERT_GT(indices, 0u);
  CanvasStats before = sys.stats();
  testing::AllocationCounter count;
  for (int i = 0; i < 10; ++i) {
    Frame();
    sys.PollEvents(ui.world);  // headless: the frame's walk happens here
  }
  // Read first, so that whatever the later checks allocate stays out of the number.
  EXPECT_EQ(count.allocations(), 0);
  CanvasStats d = Delta(before);
  EXPECT_EQ(d.nodesRescanned, 0);
  EXPECT_EQ(d.layoutRebuilds, 0);
  EXPECT_EQ(d.meshesRebuilt, 0);
  EXPECT_EQ(list.indices().size(), indices);
}

TEST_F(CanvasFrame, ATextOutsideLayoutRebuildsOnlyItsMesh) {
  CanvasStats before = sys.stats();
  free->text = "Score 120";
  Frame();
  // The root is marked as changed, yet Relayout stops at the column, which did not change, and at
  // the panel, which has no layout controller in its subtree.
  CanvasStats d = Delta(before);
  EXPECT_EQ(d.meshesRebuilt, 1);
  EXPECT_EQ(d.layoutRebuilds, 0);
}

TEST_F(CanvasFrame, ATextInALayoutGroupRelaysTheGroupOut) {
  RectTransform* rt = fitted->rectTransform();
  float before = rt->rect().height;
  fitted->text = "Two\nlines";
  Frame();
  // Two lines need about twice the height of one; the factor of 1.5 leaves slack for line spacing.
  EXPECT_GT(rt->rect().height, before * 1.5f);
  // Resync stored the rects that the layout wrote in the frame above, so this second frame must
  // find no difference.
  CanvasStats s = sys.stats();
  Frame();
  EXPECT_EQ(Delta(s).layoutRebuilds, 0) << "the layout's own writes are not taken for a change";
}

TEST_F(CanvasFrame, ColourAndRectChangesRebuildTheGeometry) {
  first->color = Color::red;
  Frame();
  const UIMesh& m = first->mesh();
  ASSERT_FALSE(m.vertices.empty());
  EXPECT_EQ(m.vertices[0].color, Color32(Color::red));
  // Growing the column relays it out and widens the rows' geometry.
  column->sizeDelta = Vector2(500, 800);
  CanvasStats s = sys.stats();
  Frame();
  // One rebuild and not one per row, because Relayout goes no deeper than the topmost controller,
  // here the column.
  EXPECT_EQ(Delta(s).layoutRebuilds, 1);
  EXPECT_NEAR(first->rectTransform()->rect().width, 500.0f, 1e-3f);
  // Vertices 0 and 2 are opposite corners of the quad, so their distance in x is the drawn width.
  EXPECT_NEAR(first->mesh().vertices[2].position.x - first->mesh().vertices[0].position.x, 500.0f, 1e-3f);
}

TEST_F(CanvasFrame, StructureChangesAreSeenTheNextFrame) {
  size_t before = list.indices().size();
  // A new child, a destroyed one, an object moved to another parent, a graphic disabled.
  RectTransform* extra = ui.Box("Extra", Vector2(100, 100), Vector2(50, 50));
  extra->gameObject().AddComponent<Image>();
  Frame();
  // A plain image is one quad: two triangles, six indices.
  EXPECT_EQ(list.indices().size(), before + 6);
  ui.world.DestroyImmediate(&extra->gameObject());
  Frame();
  EXPECT_EQ(list.indices().size(), before);
  // The object's component and child lists stay the same here, so the walk has to notice the
  // change through shownGraphics.
  first->set_enabled(false);
  Frame();
  EXPECT_EQ(list.indices().size(), before - 6);
  first->set_enabled(true);
  // Reparenting into the masked panel: drawn after the panel's text, clipped by its mask.
  first->transform().SetParent(&free->transform().parent()->gameObject().transform(), false);
  Frame();
  const auto& entries = sys.Graphics(*ui.canvas);
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().graphic, first);
  EXPECT_TRUE(entries.back().clip.has_value());
  // The 0.5 comes from the panel's CanvasGroup, whose alpha is handed down to its children during
  // the walk.
  EXPECT_FLOAT_EQ(entries.back().groupAlpha, 0.5f);
}

TEST_F(CanvasFrame, AComponentReplacedOnTheSameObjectIsPickedUp) {
  // Taken before the text is destroyed, because free dangles after that.
  GameObject& go = free->gameObject();
  ui.world.DestroyImmediate(free);
  // A frame between the two steps covers both changes: first the cached pointer to the dead text
  // is dropped, then the new image is found.
  Frame();
  auto* img = go.AddComponent<Image>();
  img->color = Color::blue;
  Frame();
  bool found = false;
  for (const CanvasEntry& e : sys.Graphics(*ui.canvas)) found = found || e.graphic == img;
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace eng
