#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/types.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_anchor.h"

namespace eng {

class Sprite;

class Font;
class SpriteRegistry;
class Texture2D;

struct TextGenerationSettings {
  Font* font = nullptr;      // required; nothing is laid out without it
  Font* boldFont = nullptr;  // for <b> and bold texts; the regular font when null
  float fontSize = 14.0f;
  bool bold = false;
  Color color = Color::white;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;      // break lines at the rect's width
  bool truncate = true;  // drop lines that do not fit the rect's height
  float lineSpacing = 1.0f;
  bool richText = true;
  bool bestFit = false;  // the largest size in [minSize, maxSize] that fits the rect
  int minSize = 10;
  int maxSize = 40;
  Vector2 extents{0.0f};    // the rect's size
  float pixelScale = 1.0f;  // screen pixels per unit: glyphs are rasterised at size × this
  bool bake = true;         // rasterise glyphs and emit quads (off: measure only)
  const SpriteRegistry* sprites = nullptr;
};

struct TextQuad {
  Vector2 min, max;  // rect-local, origin at the rect's lower-left corner
  Vector2 uvMin, uvMax;
  Color32 color;
  const Texture2D* texture = nullptr;
};

struct TextCharInfo {
  Vector2 cursorPos;  // pen position before the character: x, and its line's baseline
  float advance = 0.0f;
  int line = 0;
};

struct TextLineInfo {
  int startCharIdx = 0;
  float top = 0.0f;  // y of the line's top edge
  float height = 0.0f;
  float baseline = 0.0f;
  float width = 0.0f;  // without trailing spaces
};

struct TextLayout {
  std::vector<TextQuad> quads;
  std::vector<TextCharInfo> characters;  // every element of the text, tags removed
  std::vector<TextLineInfo> lines;       // lines shown (after truncation)
  int totalLines = 0;                    // before truncation
  float width = 0.0f;                    // widest line shown
  float height = 0.0f;                   // height of the lines shown
  float fontSizeUsed = 0.0f;
  bool wordSplit = false;  // a word wider than the rect broke between characters
  // x of the caret before character index i (i = characters.size() is the end) and its line.
  Vector2 CaretPosition(size_t i) const;
  int CaretLine(size_t i) const;
};

// Lays out text in a rect: words wrap at spaces (a word wider than the rect breaks between
// characters), "\n" breaks lines, lines sit from the top, aligned per the anchor. Best fit takes
// the largest size in [minSize, maxSize] that fits without breaking a word; when even minSize
// breaks one, the largest smaller size that keeps every word whole.
TextLayout GenerateText(std::string_view text, const TextGenerationSettings& settings);

namespace text_detail {
struct Measured {
  RichTextElement e;
  Font* font = nullptr;
  float advance = 0.0f;
  const Sprite* sprite = nullptr;
  bool space = false;
  bool newline = false;
};
struct Line {
  size_t begin = 0, end = 0;  // element range
  float width = 0.0f;
  float maxSize = 0.0f;
};
}  // namespace text_detail

// The working buffers of a layout, kept by a text that is laid out again and again (a readout
// that changes every frame): once they and the layout have grown, a new layout allocates nothing.
struct TextScratch {
  std::vector<RichTextElement> elements;
  RichTextScratch tags;
  std::vector<text_detail::Measured> measured;
  std::vector<text_detail::Line> lines;
  std::vector<float> heights;
  TextLayout probe;  // best-fit trials
};
// GenerateText into `out`, reusing its storage and the scratch buffers.
void GenerateTextInto(std::string_view text, const TextGenerationSettings& settings, TextLayout& out,
                      TextScratch& scratch);

}  // namespace eng
