/*
 * Runs one sequence of rectangles, texture changes and nested clips through DrawList and checks
 * how it splits into commands.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include "engine/render/texture2d.h"

namespace eng {
namespace {

TEST(DrawListTest, CommandsSplitOnTextureAndClipChanges) {
  auto tex = Texture2D::Solid(Color::white);
  DrawList dl;
  dl.AddRect(Rect(0, 0, 10, 10), Color32(255, 0, 0, 255));
  dl.AddRect(Rect(10, 0, 10, 10), Color32(0, 255, 0, 255));  // same state: same command
  dl.SetTexture(tex.get());
  dl.AddRect(Rect(0, 10, 10, 10), Color32(255, 255, 255, 255));
  dl.PushClipRect(Rect(0, 0, 50, 50));
  dl.PushClipRect(Rect(40, 40, 20, 20));
  dl.AddRect(Rect(0, 0, 100, 100), Color32(255, 255, 255, 255));
  dl.PopClipRect();
  dl.SetTexture(nullptr);
  dl.SetTexture(tex.get());  // changing back before drawing makes no empty command
  dl.AddRect(Rect(0, 0, 5, 5), Color32(255, 255, 255, 255));
  // The first two rectangles share a command, and the three after them each need their own:
  // textured, clipped to the inner rectangle, then clipped to the outer one.
  ASSERT_EQ(dl.commands().size(), 4u);
  EXPECT_EQ(dl.commands()[0].texture, nullptr);
  EXPECT_EQ(dl.commands()[0].indexCount, 12u);
  EXPECT_EQ(dl.commands()[1].texture, tex.get());
  EXPECT_FALSE(dl.commands()[1].clip);
  EXPECT_TRUE(dl.commands()[2].clip);
  EXPECT_EQ(dl.commands()[2].clipRect, Rect(40, 40, 10, 10));  // nested clips intersect
  EXPECT_EQ(dl.commands()[3].clipRect, Rect(0, 0, 50, 50));
  // 12 + 6 + 6 indices come before the fourth command, and five rectangles of 4 vertices make 20.
  EXPECT_EQ(dl.commands()[3].firstIndex, 24u);
  EXPECT_EQ(dl.vertices().size(), 20u);
  for (uint32_t i : dl.indices()) EXPECT_LT(i, dl.vertices().size());
  dl.Clear();
  EXPECT_TRUE(dl.empty());
  EXPECT_TRUE(dl.commands().empty());
}

}  // namespace
}  // namespace eng
