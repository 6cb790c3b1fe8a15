#include "engine/ui/text.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "engine/render/texture2d.h"
#include "engine/testing/alloc_counter.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_generator.h"
#include "engine/ui/ui_test_util.h"

namespace eng {
namespace {

struct TextFixture : ::testing::Test {
  World world;
  FontLibrary& fonts = world.Service<FontLibrary>();

  TextGenerationSettings Settings(Vector2 extents, float size = 20) {
    TextGenerationSettings s;
    s.font = fonts.Get(FontLibrary::Style::Normal);
    s.boldFont = fonts.Get(FontLibrary::Style::Bold);
    s.fontSize = size;
    s.extents = extents;
    s.sprites = &world.Service<SpriteRegistry>();
    return s;
  }
  float Width(std::string_view text, float size = 20) {
    auto s = Settings({0, 0}, size);
    s.wrap = false;
    s.truncate = false;
    return GenerateText(text, s).width;
  }
};

TEST_F(TextFixture, FontsLoadAndMeasure) {
  ASSERT_NE(fonts.Get(FontLibrary::Style::Normal), nullptr);
  ASSERT_NE(fonts.Get(FontLibrary::Style::Bold), nullptr);
  EXPECT_GT(Width("WWW"), Width("iii") * 2);
  // Trailing spaces hang past the line's end and do not count.
  EXPECT_EQ(Width("ab "), Width("ab"));
  EXPECT_NEAR(Width("ab ab"), Width("ab") * 2 + fonts.Get(FontLibrary::Style::Normal)->advance(' ', 20), 0.5f);
  EXPECT_GT(Width("abc", 40), Width("abc", 20) * 1.9f);
}

TEST_F(TextFixture, WrapsAtSpacesAndBreaksLongWords) {
  float word = Width("alpha");
  auto s = Settings({word * 2.5f, 1000});
  TextLayout l = GenerateText("alpha beta gamma delta", s);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.lines[1].startCharIdx, 11);  // "gamma" starts the second line
  for (auto& line : l.lines) EXPECT_LE(line.width, s.extents.x);

  // A word wider than the rect breaks between characters rather than overflowing.
  s.extents.x = Width("abcd") + 0.1f;
  l = GenerateText("abcdefghij", s);
  EXPECT_EQ(l.lines.size(), 3u);
  EXPECT_EQ(l.lines[1].startCharIdx, 4);

  // Explicit newlines, and no wrapping in overflow mode.
  s.extents.x = 10;
  s.wrap = false;
  s.truncate = false;
  l = GenerateText("one two\nthree", s);
  EXPECT_EQ(l.lines.size(), 2u);
  EXPECT_GT(l.width, 10);
}

TEST_F(TextFixture, RichTextTagsAreStrippedFromLayoutAndColourTheGlyphs) {
  EXPECT_NEAR(Width("<color=#FF0000>red</color> and <color=blue>blue</color>"), Width("red and blue"), 1e-3f);
  EXPECT_GT(Width("<b>bold</b>"), Width("bold"));
  EXPECT_NEAR(Width("<size=40>big</size>"), Width("big", 40), 1e-3f);
  EXPECT_EQ(StripRichText("<b>x</b><color=red>y</color>"), "xy");
  // Unknown or broken tags stay as text.
  EXPECT_EQ(StripRichText("<wave>a</wave> <color=nope>b 1<2"), "<wave>a</wave> <color=nope>b 1<2");
  EXPECT_NEAR(Width("a<unknown>"), Width("a") + Width("<unknown>"), 0.5f);

  auto s = Settings({1000, 100});
  s.color = Color::white;
  TextLayout l = GenerateText("a<color=#00FF00>b</color>c", s);
  ASSERT_EQ(l.quads.size(), 3u);
  EXPECT_EQ(l.quads[0].color, Color32(255, 255, 255, 255));
  EXPECT_EQ(l.quads[1].color, Color32(0, 255, 0, 255));
  EXPECT_EQ(l.quads[2].color, Color32(255, 255, 255, 255));
  EXPECT_EQ(l.quads[0].texture, fonts.Get(FontLibrary::Style::Normal)->page(0));
}

TEST_F(TextFixture, SpriteTagReservesAGlyphBoxAndDrawsTheIcon) {
  auto tex = Texture2D::Solid(Color::yellow, 8);
  world.Service<SpriteRegistry>().Add(Sprite::Create(tex.get(), Rect(0, 0, 8, 8), Vector4(0), "coin"));
  float plain = Width("10");
  float withIcon = Width("10<sprite name=coin>");
  Font* f = fonts.Get(FontLibrary::Style::Normal);
  float box = f->ascent(20) - f->descent(20);  // a square icon as tall as the line's glyphs
  EXPECT_NEAR(withIcon - plain, box, 1e-3f);
  EXPECT_NEAR(Width("<sprite name=\"coin\">"), box, 1e-3f);

  TextLayout l = GenerateText("x<sprite name=coin>", Settings({1000, 100}));
  ASSERT_EQ(l.quads.size(), 2u);
  EXPECT_EQ(l.quads[1].texture, tex.get());
  EXPECT_NEAR(l.quads[1].max.x - l.quads[1].min.x, box, 1e-3f);
  // An unknown icon still keeps its place, drawing nothing.
  EXPECT_NEAR(Width("<sprite name=missing>"), box, 1e-3f);
  EXPECT_EQ(GenerateText("<sprite name=missing>", Settings({1000, 100})).quads.size(), 0u);
}

TEST_F(TextFixture, AlignmentTruncationAndBestFit) {
  auto s = Settings({400, 200});
  s.alignment = TextAnchor::MiddleCenter;
  TextLayout l = GenerateText("hi", s);
  ASSERT_EQ(l.lines.size(), 1u);
  float left = l.characters[0].cursorPos.x;
  EXPECT_NEAR(left, (400 - l.width) / 2, 1e-3f);
  EXPECT_NEAR(l.lines[0].top, 100 + l.height / 2, 1e-3f);

  s.alignment = TextAnchor::LowerRight;
  l = GenerateText("hi", s);
  EXPECT_NEAR(l.characters[0].cursorPos.x, 400 - l.width, 1e-3f);
  EXPECT_NEAR(l.lines[0].top, l.height, 1e-3f);

  // Lines that do not fit the height are dropped.
  s.extents = Vector2(400, 50);
  l = GenerateText("1\n2\n3\n4", s);
  EXPECT_EQ(l.totalLines, 4);
  EXPECT_EQ(l.lines.size(), 2u);

  // Best fit picks the largest size that shows everything.
  s.bestFit = true;
  s.wrap = false;
  s.minSize = 5;
  s.maxSize = 80;
  s.extents = Vector2(Width("wide words", 30), 200);
  l = GenerateText("wide words", s);
  EXPECT_GE(l.fontSizeUsed, 29);
  EXPECT_LE(l.fontSizeUsed, 30);
  EXPECT_EQ(l.lines.size(), 1u);
}

// Best fit on the longest French and German button and row labels in rects about as wide as
// the shipped ones: every line ends at a space or the text's end, at the largest such size.
TEST_F(TextFixture, BestFitShrinksOrWrapsAtSpacesButNeverSplitsAWord) {
  struct Case {
    const char* text;
    Vector2 box;
    int minSize, maxSize;
  };
  const Case cases[] = {
      {"Weiterfahren", {260, 90}, 28, 56},       {"Verlassen", {200, 90}, 28, 56},
      {"Continuer", {190, 90}, 28, 56},          {"Confidentialité", {300, 100}, 24, 48},
      {"Beschleunigung", {260, 60}, 22, 48},     {"Quitter la course ?", {420, 160}, 30, 64},
      {"Rennen verlassen?", {360, 160}, 30, 64}, {"Einstellungen", {120, 60}, 30, 60},
  };
  for (const Case& c : cases) {
    auto st = Settings(c.box);
    st.font = fonts.Get(FontLibrary::Style::Bold);
    st.bestFit = true;
    st.wrap = true;
    st.minSize = c.minSize;
    st.maxSize = c.maxSize;
    const TextLayout l = GenerateText(c.text, st);
    EXPECT_FALSE(l.wordSplit) << c.text;
    const std::string text = c.text;
    for (size_t i = 1; i < l.lines.size(); ++i) {
      const auto at = static_cast<size_t>(l.lines[i].startCharIdx);
      EXPECT_EQ(text[at - 1], ' ') << c.text << " breaks at " << at;
    }
    EXPECT_EQ(l.totalLines, static_cast<int>(l.lines.size())) << c.text << ": nothing cut";
    // One size larger (within the range) would break a word or not fit.
    if (l.fontSizeUsed < static_cast<float>(c.maxSize)) {
      auto bigger = st;
      bigger.bestFit = false;
      bigger.fontSize = l.fontSizeUsed + 1;
      bigger.truncate = true;
      const TextLayout b = GenerateText(c.text, bigger);
      EXPECT_TRUE(b.wordSplit || b.totalLines > static_cast<int>(b.lines.size()) || b.height > c.box.y + 0.5f)
          << c.text << " at " << l.fontSizeUsed + 1;
    }
  }
  // Too long for its rect even at the smallest size: smaller type rather than a split.
  auto st = Settings({120, 60});
  st.bestFit = true;
  st.wrap = true;
  st.minSize = 30;
  st.maxSize = 60;
  const TextLayout l = GenerateText("Einstellungen", st);
  EXPECT_FALSE(l.wordSplit);
  EXPECT_LT(l.fontSizeUsed, 30.0f);
}

// A readout that changes every frame (speed, distance) is laid out again each time: once its
// buffers have grown, that must not touch the heap, best fit and rich text included.
TEST_F(TextFixture, LayingOutAChangingReadoutAgainAllocatesNothing) {
  auto s = Settings({300, 60}, 40);
  s.bestFit = true;
  s.minSize = 10;
  s.maxSize = 40;
  s.richText = true;
  TextLayout layout;
  TextScratch scratch;
  char text[64];
  auto readout = [&](int i) {
    std::snprintf(text, sizeof text, "<b>%d</b> <color=#ffcc00>km/h</color> %d m", 100 + i % 900, i * 7);
    GenerateTextInto(text, s, layout, scratch);
  };
  // Grow the buffers; every digit pair has then been measured once (the font caches kerning).
  for (int i = 0; i < 1000; ++i) readout(i);
  const size_t quads = layout.quads.size();
  eng::testing::AllocationCounter count;
  for (int i = 1000; i < 1200; ++i) readout(i);
  EXPECT_EQ(count.allocations(), 0);
  EXPECT_GT(quads, 8u);
  EXPECT_EQ(GenerateText(text, s).quads.size(), layout.quads.size());  // same result as a fresh layout
}

TEST(Text, ComponentDrawsQuadsAndReportsPreferredSize) {
  testing::UIWorld ui;
  RectTransform* rt = ui.Box("Label", {540, 960}, {300, 100});
  auto* text = rt->gameObject().AddComponent<Text>();
  text->text = "Score 42";
  text->fontSize = 30;
  ui.Update();
  EXPECT_GT(text->preferredWidth(), 80);
  EXPECT_GT(text->preferredHeight(), 30);
  DrawList dl;
  CanvasSystem::Of(ui.world).BuildDrawList(dl);
  EXPECT_EQ(dl.indices().size(), 7u * 6u) << "one quad per visible glyph, none for the space";
  ASSERT_FALSE(dl.commands().empty());
  EXPECT_NE(dl.commands()[0].texture, nullptr);
  // Glyphs land inside the label's rect on screen.
  for (auto& v : dl.vertices()) {
    EXPECT_GE(v.position.x, 390);
    EXPECT_LE(v.position.x, 690);
  }
}

TEST(RichText, Utf8RoundTripsAndRejectsBadBytes) {
  std::string s = "é€😀";
  size_t i = 0;
  EXPECT_EQ(DecodeUtf8(s, i), 0xE9u);
  EXPECT_EQ(DecodeUtf8(s, i), 0x20ACu);
  EXPECT_EQ(DecodeUtf8(s, i), 0x1F600u);
  std::string out;
  for (uint32_t cp : {0xE9u, 0x20ACu, 0x1F600u}) AppendUtf8(out, cp);
  EXPECT_EQ(out, s);
  std::string bad = "\xC3(\xFF";
  i = 0;
  EXPECT_EQ(DecodeUtf8(bad, i), 0xFFFDu);
  EXPECT_EQ(DecodeUtf8(bad, i), static_cast<uint32_t>('('));
  EXPECT_EQ(DecodeUtf8(bad, i), 0xFFFDu);
  EXPECT_EQ(i, bad.size());
}

}  // namespace
}  // namespace eng
