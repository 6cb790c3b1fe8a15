/*
 * Checks CPU-side textures by writing PNG files to a temporary directory, loading them back and
 * comparing single pixels, then does the same for raw arrays and generated patterns. Expected
 * coordinates count y from the bottom, so input given top row first appears vertically flipped.
 * Failed loads are checked through captured log output as well as through the placeholder they
 * return.
 */
#include "engine/render/texture2d.h"

#include <fstream>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/core/debug.h"
#include "engine/testing/temp_dir.h"

namespace eng {
namespace {

TEST(Texture2DTest, LoadsAPngWithItsTopRowAtTheTop) {
  testing::TempDir tmp;
  std::string path = tmp.str() + "/tex.png";
  // 3 × 2, file rows top first: red green blue / white black half-transparent grey.
  const uint8_t px[] = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                        255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 128};
  // Writing with stb directly keeps EncodeToPNG out of this half: a row flip missing from both the
  // encoder and the loader would cancel out in the round trip below.
  ASSERT_TRUE(stbi_write_png(path.c_str(), 3, 2, 4, px, 3 * 4));
  auto t = Texture2D::LoadPNG(path);
  ASSERT_FALSE(t->isPlaceholder());
  EXPECT_EQ(t->width(), 3);
  EXPECT_EQ(t->height(), 2);
  EXPECT_EQ(t->GetPixel32(0, 1), Color32(255, 0, 0, 255));  // y up: the file's top row is y = 1
  EXPECT_EQ(t->GetPixel32(2, 1), Color32(0, 0, 255, 255));
  EXPECT_EQ(t->GetPixel32(0, 0), Color32(255, 255, 255, 255));
  // Colour must come back unscaled by alpha; premultiplied, 128 at alpha 128 would read as about
  // 64.
  EXPECT_EQ(t->GetPixel32(2, 0), Color32(128, 128, 128, 128));

  // Written back, it reads the same.
  std::string again = tmp.str() + "/again.png";
  ASSERT_TRUE(t->EncodeToPNG(again));
  auto u = Texture2D::LoadPNG(again);
  EXPECT_EQ(u->data(), t->data());
}

TEST(Texture2DTest, UnreadableFileGivesAMagentaPlaceholderAndOneErrorLine) {
  testing::TempDir tmp;
  std::string corrupt = tmp.str() + "/corrupt.png";
  std::ofstream(corrupt) << "not a png";
  for (const std::string& path : {tmp.str() + "/missing.png", corrupt}) {
    // A new capture for each path makes the count of one apply to that file alone.
    LogCapture logs;
    auto t = Texture2D::LoadPNG(path);
    EXPECT_TRUE(t->isPlaceholder());
    EXPECT_EQ(t->GetPixel32(0, 0), Color32(255, 0, 255, 255));
    EXPECT_EQ(logs.Count(LogType::Error), 1);
    EXPECT_TRUE(logs.Contains(path));
  }
}

TEST(Texture2DTest, RawAndProceduralPixels) {
  const uint8_t rgba[] = {1, 2, 3, 4, 5, 6, 7, 8};  // 1 × 2, top row first
  auto t = Texture2D::FromRGBA(1, 2, rgba);
  EXPECT_EQ(t->GetPixel32(0, 1), Color32(1, 2, 3, 4));
  EXPECT_EQ(t->GetPixel32(0, 0), Color32(5, 6, 7, 8));
  auto b = Texture2D::FromRGBA(1, 2, rgba, RowOrder::BottomFirst);
  EXPECT_EQ(b->GetPixel32(0, 0), Color32(1, 2, 3, 4));

  const uint8_t alpha[] = {10, 20};
  auto a = Texture2D::FromAlpha(2, 1, alpha);
  EXPECT_EQ(a->format(), TextureFormat::Alpha8);
  EXPECT_EQ(a->GetPixel32(1, 0), Color32(255, 255, 255, 20));

  auto c = Texture2D::Checker(8, 2, Color::black, Color::white);
  // Two cells across 8 pixels are 4 pixels each, so x = 4 starts the second cell, and (4, 4) is
  // the diagonal neighbour with the first colour again.
  EXPECT_EQ(c->GetPixel32(0, 0), Color32(0, 0, 0, 255));
  EXPECT_EQ(c->GetPixel32(4, 0), Color32(255, 255, 255, 255));
  EXPECT_EQ(c->GetPixel32(4, 4), Color32(0, 0, 0, 255));
  EXPECT_EQ(Texture2D::Solid(Color::white)->GetPixel32(0, 0), Color32(255, 255, 255, 255));
  auto dot = Texture2D::SoftDot(16);
  // With an even size the centre falls between pixels 7 and 8, so the test asks for a high alpha
  // here, not for 255. The corner lies outside the inscribed circle.
  EXPECT_GT(dot->GetPixel32(8, 8).a, 200);
  EXPECT_EQ(dot->GetPixel32(0, 0).a, 0);
}

}  // namespace
}  // namespace eng
