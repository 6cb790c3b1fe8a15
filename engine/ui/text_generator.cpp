/*
 * Turns a text and its settings into placed lines, caret entries and textured quads.
 * GenerateTextInto settles the font size, directly or through trial passes, and Layout runs one
 * pass: Measure gives each element an advance, BreakLines groups the elements into lines, and the
 * lines are then placed downwards with y falling. The passes share one TextScratch, so its
 * measured and line buffers describe only the latest pass. Trials write to scratch.probe without
 * baking, and the last pass fills the caller's layout.
 */
#include "engine/ui/text_generator.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/sprite.h"

namespace eng {

namespace {

// The pixel size a glyph is baked at: exact up to 24 px, above that rounded up to steps of 4
// (8 from 64 px), and drawn scaled down from there. Text whose scale animates (a counter's
// pop) then reuses a few sizes instead of baking new glyphs, and allocating, at every frame.
int BakeSize(float pixels) {
  const int px = std::clamp(static_cast<int>(std::lround(pixels)), 1, 256);
  if (px <= 24) return px;
  // Rounds up to a multiple of the step: 25 gives (25 + 3) / 4 * 4 = 28, and 65 gives (65 + 7) / 8
  // * 8 = 72.
  const int step = px <= 64 ? 4 : 8;
  return std::min(256, (px + step - 1) / step * step);
}

using text_detail::Line;
using text_detail::Measured;

// A space lets BreakLines end a line after it, is left out of the width at a line's end and gets
// no quad.
bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0x00A0; }

Font* FontFor(const TextGenerationSettings& s, bool bold) { return bold && s.boldFont ? s.boldFont : s.font; }

// Scales the icon to the font's ascent-to-descent height and keeps its proportions, so a 16 by 8
// sprite is twice as wide as high. A sprite that was not found, or one of zero height, takes a
// square.
float SpriteWidth(const Measured& m) {
  float h = m.font->ascent(m.e.size) - m.font->descent(m.e.size);
  Vector2 sz = m.sprite ? m.sprite->size() : Vector2(1.0f);
  return sz.y > 0.0f ? h * sz.x / sz.y : h;
}

// Writes one entry per parsed element in the same order, so an index means the same element in the
// lines and in TextLayout::characters.
void Measure(std::string_view text, const TextGenerationSettings& s, float size, TextScratch& scratch) {
  std::vector<Measured>& out = scratch.measured;
  out.clear();
  std::vector<RichTextElement>& elements = scratch.elements;
  ParseRichTextInto(text, s.richText, s.bold, size, elements, scratch.tags);
  // Sizes from <size> tags are absolute; best fit scales only the base size.
  out.reserve(elements.size());
  for (auto& e : elements) {
    Measured m;
    m.e = std::move(e);
    m.font = FontFor(s, m.e.bold);
    if (m.e.kind == RichTextElement::Kind::Sprite) {
      m.sprite = s.sprites ? s.sprites->Find(m.e.sprite) : nullptr;
      m.advance = SpriteWidth(m);
    } else if (m.e.codepoint == '\n') {
      m.newline = true;
    } else if (m.e.codepoint == '\r') {
      m.advance = 0.0f;
    } else {
      m.space = IsSpace(m.e.codepoint);
      uint32_t cp = m.e.codepoint == '\t' ? ' ' : m.e.codepoint;
      m.advance = m.font->advance(cp, m.e.size) * (m.e.codepoint == '\t' ? 4.0f : 1.0f);
      // Kerning goes onto the previous element's advance, which shifts this glyph. It applies only
      // between characters of the same font and size.
      if (!out.empty()) {
        const Measured& prev = out.back();
        if (prev.font == m.font && prev.e.kind == RichTextElement::Kind::Char && prev.e.size == m.e.size)
          out.back().advance += m.font->kerning(prev.e.codepoint, m.e.codepoint, m.e.size);
      }
    }
    out.push_back(std::move(m));
  }
}

float LineWidth(const std::vector<Measured>& ms, size_t begin, size_t end) {
  // Trailing spaces hang past the edge and do not count.
  while (end > begin && (ms[end - 1].space || ms[end - 1].newline)) --end;
  float w = 0.0f;
  for (size_t i = begin; i < end; ++i) w += ms[i].advance;
  return w;
}

// Returns whether a word had to break between characters.
bool BreakLines(const std::vector<Measured>& ms, bool wrap, float width, float baseSize, std::vector<Line>& lines) {
  lines.clear();
  bool split = false;
  Line cur;
  float pen = 0.0f;
  size_t lastBreak = 0;  // element index after the last space on this line; 0 = none
  bool hasBreak = false;
  // The next line begins where this one ends, so the lines cover every element without gaps.
  auto finish = [&](size_t end) {
    cur.end = end;
    lines.push_back(cur);
    cur = Line{};
    cur.begin = end;
    pen = 0.0f;
    hasBreak = false;
  };
  for (size_t i = 0; i < ms.size(); ++i) {
    const Measured& m = ms[i];
    if (m.newline) {
      finish(i + 1);
      continue;
    }
    // A space never overflows, and a line's first element stays even when wider than the rect, so
    // every line takes at least one element.
    bool overflow = wrap && width > 0.0f && !m.space && i > cur.begin && pen + m.advance > width + 1e-3f;
    if (overflow) {
      size_t at = hasBreak ? lastBreak : i;
      split = split || !hasBreak;
      finish(at);
      // The unfinished word moves to the new line and its width is counted again. With advances of
      // 10 and a width of 40, "ab cd" overflows at d (40 + 10): the line ends after the space, the
      // pen restarts at 10 for c, and d brings it to 20.
      for (size_t k = at; k < i; ++k) pen += ms[k].advance;
    }
    pen += m.advance;
    if (m.space) {
      lastBreak = i + 1;
      hasBreak = true;
    }
  }
  // The last line is added even when empty, so an empty text has one line and a final newline
  // opens another.
  cur.end = ms.size();
  lines.push_back(cur);
  for (auto& l : lines) {
    l.width = LineWidth(ms, l.begin, l.end);
    l.maxSize = 0.0f;
    for (size_t k = l.begin; k < l.end; ++k) l.maxSize = std::max(l.maxSize, ms[k].e.size);
    if (l.maxSize <= 0.0f) l.maxSize = baseSize;
  }
  return split;
}

// Lays out into `out`, keeping its storage (cleared first).
void Layout(std::string_view text, const TextGenerationSettings& s, float size, TextLayout& out, TextScratch& scratch) {
  out.quads.clear();
  out.characters.clear();
  out.lines.clear();
  out.totalLines = 0;
  out.width = out.height = 0.0f;
  out.fontSizeUsed = size;
  out.wordSplit = false;
  if (!s.font) return;
  Measure(text, s, size, scratch);
  const std::vector<Measured>& ms = scratch.measured;
  std::vector<Line>& lines = scratch.lines;
  out.wordSplit = BreakLines(ms, s.wrap, s.extents.x, size, lines);
  out.totalLines = static_cast<int>(lines.size());

  Font& font = *s.font;
  std::vector<float>& heights = scratch.heights;
  heights.clear();
  float total = 0.0f;
  size_t shown = 0;
  for (auto& l : lines) {
    float h = font.lineHeight(l.maxSize) * s.lineSpacing;
    // The first line that does not fit ends the count, so later lines are dropped too, even
    // shorter ones.
    if (s.truncate && s.extents.y > 0.0f && total + h > s.extents.y + 0.5f) break;
    heights.push_back(h);
    total += h;
    ++shown;
  }
  if (s.truncate && s.extents.y <= 0.0f) shown = 0, total = 0.0f;
  Vector2 frac = AnchorFraction(s.alignment);
  // For a height of 200 and a total of 40, the top is 200 at fraction 1, 120 at 0.5 and 40 at 0.
  float top = s.extents.y - (s.extents.y - total) * (1.0f - frac.y);

  out.characters.resize(ms.size());
  float y = top;
  // Dropped lines are walked too, so each element gets a caret position, but only shown lines add
  // line entries and quads.
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    bool visible = li < shown;
    float h = visible ? heights[li] : font.lineHeight(l.maxSize) * s.lineSpacing;
    float baseline = y - font.ascent(l.maxSize);
    float x = (s.extents.x - l.width) * frac.x;
    if (visible) {
      out.lines.push_back(TextLineInfo{static_cast<int>(l.begin), y, h, baseline, l.width});
      out.width = std::max(out.width, l.width);
    }
    for (size_t k = l.begin; k < l.end; ++k) {
      const Measured& m = ms[k];
      out.characters[k] = TextCharInfo{Vector2(x, baseline), m.advance, static_cast<int>(li)};
      if (visible && s.bake) {
        Color32 c(m.e.color ? *m.e.color * Color(1, 1, 1, s.color.a) : s.color);
        if (m.e.kind == RichTextElement::Kind::Sprite) {
          float bottom = baseline + m.font->descent(m.e.size);
          float height = m.font->ascent(m.e.size) - m.font->descent(m.e.size);
          if (m.sprite) {
            // Icons keep their own colours, faded with the text.
            Color32 tint(Color(1, 1, 1, m.e.color ? m.e.color->a * s.color.a : s.color.a));
            out.quads.push_back(TextQuad{Vector2(x, bottom), Vector2(x + m.advance, bottom + height), m.sprite->uvMin(),
                                         m.sprite->uvMax(), tint, m.sprite->texture.get()});
          }
        } else if (!m.space && !m.newline && m.e.codepoint >= 0x20) {
          // Bakes at screen size and scales back to layout units: size 20 at pixel scale 1.5 is
          // 30, baked at 32, so the glyph is drawn at 20 / 32 = 0.625.
          const int px = BakeSize(m.e.size * s.pixelScale);
          const BakedGlyph& g = m.font->Bake(m.e.codepoint, px);
          if (g.page >= 0) {
            float k = m.e.size / static_cast<float>(px);
            Vector2 mn(x + g.offset.x * k, baseline + g.offset.y * k);
            out.quads.push_back(TextQuad{mn, mn + g.size * k, g.uvMin, g.uvMax, c, m.font->page(g.page)});
          }
        }
      }
      x += m.advance;
    }
    y -= h;
  }
  out.height = total;
}

// The height covers only the lines shown, so lines cut by truncation are caught by comparing the
// line counts.
bool Fits(const TextLayout& l, const TextGenerationSettings& s) {
  if (l.wordSplit) return false;
  if (l.totalLines > static_cast<int>(l.lines.size())) return false;
  if (l.height > s.extents.y + 0.5f) return false;
  return s.wrap || l.width <= s.extents.x + 0.5f;
}

}  // namespace

TextLayout GenerateText(std::string_view text, const TextGenerationSettings& s) {
  TextLayout out;
  TextScratch scratch;
  GenerateTextInto(text, s, out, scratch);
  return out;
}

void GenerateTextInto(std::string_view text, const TextGenerationSettings& s, TextLayout& out, TextScratch& scratch) {
  if (!s.bestFit || s.maxSize < s.minSize) {
    Layout(text, s, s.fontSize, out, scratch);
    return;
  }
  // Largest integer size that fits; sizes are tried by bisection since a larger size never
  // needs fewer lines nor keeps a word whole that a smaller one breaks.
  TextGenerationSettings probe = s;
  // Trials skip rasterising, and truncation is forced on so that Fits can see lines that lack
  // height.
  probe.bake = false;
  probe.truncate = true;
  // Needs a test that holds up to some size and fails above it. If 17 is the largest fit in 10 to
  // 40, it tries 25, 17, 21, 19 and 18, then returns 17. It returns -1 when nothing passes or the
  // range is empty.
  auto largest = [&](int lo, int hi, auto&& ok) {
    int found = -1;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      Layout(text, probe, static_cast<float>(mid), scratch.probe, scratch);
      if (ok(scratch.probe)) {
        found = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    return found;
  };
  const int minSize = std::max(1, s.minSize), maxSize = std::max(minSize, s.maxSize);
  int best = largest(minSize, maxSize, [&](const TextLayout& l) { return Fits(l, probe); });
  if (best < 0) {
    best = minSize;
    // A word that does not fit whole even at the smallest size: smaller type, never a split.
    Layout(text, probe, static_cast<float>(minSize), scratch.probe, scratch);
    // Only a broken word leads below minSize, and that search ignores height. A text that is
    // merely too tall stays at minSize.
    if (scratch.probe.wordSplit) {
      const int whole = largest(1, minSize - 1, [](const TextLayout& l) { return !l.wordSplit; });
      if (whole > 0) best = whole;
    }
  }
  // Uses the caller's settings, not the probe's, so baking and truncation are as requested.
  Layout(text, s, static_cast<float>(best), out, scratch);
}

// An index past the end gives the position after the last element. An empty text uses its line's
// baseline, or 0 when no line is shown.
Vector2 TextLayout::CaretPosition(size_t i) const {
  if (characters.empty()) {
    float y = lines.empty() ? 0.0f : lines.front().baseline;
    return Vector2(0.0f, y);
  }
  if (i < characters.size()) return characters[i].cursorPos;
  const TextCharInfo& last = characters.back();
  return Vector2(last.cursorPos.x + last.advance, last.cursorPos.y);
}

// The line is counted before truncation, so it can lie beyond the entries in lines.
int TextLayout::CaretLine(size_t i) const {
  if (characters.empty()) return 0;
  return i < characters.size() ? characters[i].line : characters.back().line;
}

}  // namespace eng
