/*
 * Checks the geometry Image builds and how the canvas system draws it. The first two tests call
 * OnPopulateMesh directly and measure the mesh by vertex positions, bounds and area. The last one
 * runs the whole path to a draw list and reads its commands, colours and clip rects.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/texture2d.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_test_util.h"

namespace eng {
namespace {

using testing::UIWorld;

// Starts from inverted extremes so the first vertex sets both corners; an empty mesh would leave
// them inverted.
Rect Bounds(const UIMesh& m) {
  Vector2 mn(1e9f), mx(-1e9f);
  for (auto& v : m.vertices) {
    mn = glm::min(mn, v.position);
    mx = glm::max(mx, v.position);
  }
  return Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

// Sums half the absolute cross product per triangle. Winding therefore does not matter, but
// overlapping triangles count twice.
float Area(const UIMesh& m) {
  float a = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vector2 p = m.vertices[m.indices[i]].position, q = m.vertices[m.indices[i + 1]].position,
            r = m.vertices[m.indices[i + 2]].position;
    a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

// Members are initialised in declaration order, so ui must come before image and tex before
// sprite. The box is 200x100 around (500, 500), and the expected local coordinates run from -100
// to 100 and -50 to 50.
struct ImageFixture : ::testing::Test {
  UIWorld ui;
  std::unique_ptr<Texture2D> tex = Texture2D::Solid(Color::white, 64);
  std::unique_ptr<Sprite> sprite = Sprite::Create(tex.get(), Rect(0, 0, 64, 32), Vector4(8, 4, 8, 4), "panel");
  Image* image = ui.Box("Image", {500, 500}, {200, 100})->gameObject().AddComponent<Image>();
  // Goes past the cache in UpdateMesh, so a changed field shows in the very next mesh.
  UIMesh Mesh() {
    UIMesh m;
    image->OnPopulateMesh(m);
    return m;
  }
};

TEST_F(ImageFixture, SlicedKeepsBordersUnscaledAndCanDropTheCentre) {
  image->sprite.Reset(sprite.get());
  image->type = Image::Type::Sliced;
  UIMesh m = Mesh();
  // Three by three cells, each a quad of six indices.
  EXPECT_EQ(m.indices.size(), 9u * 6u);
  std::vector<float> xs;
  for (auto& v : m.vertices) xs.push_back(v.position.x);
  // Sorting and removing duplicates reduces the shared vertex columns to the four slice edges.
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{-100, -92, 92, 100})) << "8 px borders at both ends";
  // The corner samples the sprite's corner: u from 0 to 8/64.
  auto corner =
      std::find_if(m.vertices.begin(), m.vertices.end(), [](const UIVertex& v) { return v.position.x == -92; });
  EXPECT_NEAR(corner->uv.x, 8.0f / 64.0f, 1e-6f);
  image->fillCenter = false;
  // Only the middle cell goes; the eight border cells remain.
  EXPECT_EQ(Mesh().indices.size(), 8u * 6u);
  // A rect narrower than both borders shrinks them together.
  image->rectTransform()->set_sizeDelta({8, 100});
  xs.clear();
  for (auto& v : Mesh().vertices) xs.push_back(v.position.x);
  // The 16 units of border halve to fit a width of 8, so the outer edges stay at -4 and 4 instead
  // of spilling over.
  EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), -4);
  EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), 4);
}

TEST_F(ImageFixture, FilledCoversTheFillAmount) {
  image->type = Image::Type::Filled;
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    Rect bounds;
    float area;
  };
  using F = Image::FillMethod;
  // The rect covers 20000 square units. A quarter horizontally is 50 x 100 = 5000, a tenth
  // vertically 200 x 10 = 2000. Radial fills start at an edge's middle, so by symmetry each
  // quarter turn also covers 5000, although the rect is not square.
  const Case cases[] = {
      {F::Horizontal, 0, 0.25f, Rect::MinMaxRect(-100, -50, -50, 50), 5000},
      {F::Horizontal, 1, 0.25f, Rect::MinMaxRect(50, -50, 100, 50), 5000},
      {F::Vertical, 0, 0.5f, Rect::MinMaxRect(-100, -50, 100, 0), 10000},
      {F::Vertical, 1, 0.1f, Rect::MinMaxRect(-100, 40, 100, 50), 2000},
      // From the bottom middle, clockwise on screen (towards the left): a quarter turn sweeps
      // the bottom-left part up to the left edge's middle.
      {F::Radial360, 0, 0.25f, Rect::MinMaxRect(-100, -50, 0, 0), 5000},
      {F::Radial360, 0, 0.5f, Rect::MinMaxRect(-100, -50, 0, 50), 10000},
      {F::Radial360, 2, 0.75f, Rect::MinMaxRect(-100, -50, 100, 50), 15000},
  };
  for (const Case& c : cases) {
    // The cases share the same assertions, so the trace tells which one failed.
    SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin) + " amount " +
                 std::to_string(c.amount));
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    UIMesh m = Mesh();
    Rect b = Bounds(m);
    EXPECT_NEAR(b.xMin(), c.bounds.xMin(), 1e-3f);
    EXPECT_NEAR(b.yMin(), c.bounds.yMin(), 1e-3f);
    EXPECT_NEAR(b.xMax(), c.bounds.xMax(), 1e-3f);
    EXPECT_NEAR(b.yMax(), c.bounds.yMax(), 1e-3f);
    // Three quarters of a turn already touches all four sides, so there only the area can tell it
    // from a full rect.
    EXPECT_NEAR(Area(m), c.area, 1e-2f);
  }
  // Zero returns before the fill method is looked at, so the method left by the last case does not
  // matter.
  image->fillAmount = 0;
  EXPECT_TRUE(Mesh().indices.empty());
}

TEST_F(ImageFixture, CanvasBatchesByTextureAndAppliesGroupAlphaAndMasks) {
  image->sprite.Reset(sprite.get());
  image->color = Color(1, 1, 1, 0.8f);
  auto* second = ui.Box("Second", {100, 100}, {10, 10})->gameObject().AddComponent<Image>();
  second->sprite.Reset(sprite.get());
  // Has no sprite and so a null texture, which needs a draw of its own.
  auto* plain = ui.Box("Plain", {700, 700}, {10, 10})->gameObject().AddComponent<Image>();
  ui.Update();
  DrawList dl;
  auto& canvases = CanvasSystem::Of(ui.world);
  canvases.BuildDrawList(dl);
  ASSERT_EQ(dl.commands().size(), 2u) << "the two sprite images share one draw";
  EXPECT_EQ(dl.commands()[0].texture, tex.get());
  // Two quads of six indices each.
  EXPECT_EQ(dl.commands()[0].indexCount, 12u);
  EXPECT_EQ(dl.commands()[1].texture, nullptr);
  // The centre (500, 500) less half the size, (100, 50).
  EXPECT_EQ(dl.vertices()[0].position, Vector2(400, 450)) << "screen pixels";
  // 0.8 x 255 = 204; the group's 0.5 below halves it to 102.
  EXPECT_EQ(dl.vertices()[0].color.a, 204);

  ui.root().gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  // No ui.Update comes before this, so the group's alpha has to be picked up while the list is
  // built.
  canvases.BuildDrawList(dl);
  EXPECT_EQ(dl.vertices()[0].color.a, 102);

  // A mask clips what is below it with a scissor rect.
  RectTransform* view = ui.Box("View", {700, 700}, {50, 50});
  view->gameObject().AddComponent<RectMask2D>();
  plain->transform().SetParent(&view->transform(), true);
  ui.Update();
  canvases.BuildDrawList(dl);
  ASSERT_EQ(dl.commands().size(), 2u);
  EXPECT_TRUE(dl.commands()[1].clip);
  // A 50-unit box around 700 starts at 675.
  EXPECT_EQ(dl.commands()[1].clipRect, Rect(675, 675, 50, 50));
  // Nothing is drawn for a group at zero alpha.
  view->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
  canvases.BuildDrawList(dl);
  // The plain image sits under the hidden view, so only the shared sprite draw is left.
  EXPECT_EQ(dl.commands().size(), 1u);
}

}  // namespace
}  // namespace eng
