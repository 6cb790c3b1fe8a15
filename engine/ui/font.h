#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/rect.h"
#include "engine/math/types.h"

namespace eng {

class Texture2D;

// A glyph rasterised at one pixel size, placed in one of the font's atlas pages.
struct BakedGlyph {
  Vector2 offset{0.0f};  // bitmap's lower-left corner from the pen on the baseline, raster pixels
  Vector2 size{0.0f};    // bitmap size in raster pixels (zero for blanks)
  Vector2 uvMin{0.0f}, uvMax{0.0f};
  int page = -1;
};

// A TrueType font (stb_truetype): metrics at any size, and glyphs rasterised on demand into
// alpha atlas pages that the renderer uploads when they change.
class Font {
 public:
  ~Font();
  // Null (and an error line naming the file) when the file is missing or not a font.
  static std::unique_ptr<Font> Load(const std::string& path);
  static std::unique_ptr<Font> FromMemory(std::vector<uint8_t> data, std::string name);

  const std::string& name() const { return name_; }
  // Metrics in units of `size` (the em size, as a text's font size is).
  float ascent(float size) const;
  float descent(float size) const;  // negative: below the baseline
  float lineGap(float size) const;
  float lineHeight(float size) const { return ascent(size) - descent(size) + lineGap(size); }
  float advance(uint32_t codepoint, float size) const;
  float kerning(uint32_t a, uint32_t b, float size) const;
  bool HasGlyph(uint32_t codepoint) const;

  // The glyph rasterised at an integer pixel size (rasterised on first request).
  const BakedGlyph& Bake(uint32_t codepoint, int pixelSize);
  const Texture2D* page(int i) const;
  int pageCount() const { return static_cast<int>(pages_.size()); }

  static constexpr int kPageSize = 1024;

 private:
  Font();
  struct Impl;
  bool Place(int w, int h, int& x, int& y, int& page);

  std::string name_;
  std::unique_ptr<Impl> impl_;
  std::unordered_map<uint64_t, BakedGlyph> glyphs_;
  std::vector<uint8_t> bakeScratch_;  // one glyph's bitmap on its way to the atlas
  std::vector<std::unique_ptr<Texture2D>> pages_;
  // Shelf packer state of the last page.
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

// The interface fonts of a world, loaded on first use: DejaVu Sans regular and bold.
class FontLibrary {
 public:
  enum class Style { Normal, Bold };
  // Null when the font files are missing (logged once).
  Font* Get(Style style);
  // Where the font files are looked for: DS_FONT_DIR, then the Debian fonts-dejavu-core folder.
  static std::vector<std::string> SearchDirs();

 private:
  std::unique_ptr<Font> fonts_[2];
  bool tried_[2] = {false, false};
};

}  // namespace eng
