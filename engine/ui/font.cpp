/*
 * Loads TrueType data through stb_truetype, answers metric queries by scaling font units to the
 * requested size, and rasterises glyphs into atlas pages the first time they are asked for. Bake
 * looks in the glyph cache, asks Place for a free spot, copies the bitmap there and stores the
 * result, so later calls cost one lookup. Place fills shelves on the last page and opens another
 * when they run out. FontLibrary finds the two interface fonts on disk and keeps them.
 */
#include "engine/ui/font.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <stb_truetype.h>

#include "engine/core/debug.h"
#include "engine/render/texture2d.h"

namespace eng {

// info points into data instead of copying it, so data must stay unchanged for as long as the font
// is in use.
struct Font::Impl {
  std::vector<uint8_t> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  float emScale = 0.0f;  // em size 1 → font units scale
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogError("Font: cannot open \"" + path + "\"");
    return nullptr;
  }
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto f = FromMemory(std::move(data), std::filesystem::path(path).stem().string());
  if (!f) Debug::LogError("Font: \"" + path + "\" is not a TrueType font");
  return f;
}

std::unique_ptr<Font> Font::FromMemory(std::vector<uint8_t> data, std::string name) {
  std::unique_ptr<Font> f(new Font());
  f->name_ = std::move(name);
  f->impl_->data = std::move(data);
  auto& im = *f->impl_;
  if (im.data.size() < 12) return nullptr;
  int offset = stbtt_GetFontOffsetForIndex(im.data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&im.info, im.data.data(), offset)) return nullptr;
  stbtt_GetFontVMetrics(&im.info, &im.ascent, &im.descent, &im.lineGap);
  // Multiplying font units by this gives ems: with 2048 units per em, an ascent of 1900 at size 16
  // comes to 1900 / 2048 * 16, about 14.8.
  im.emScale = stbtt_ScaleForMappingEmToPixels(&im.info, 1.0f);
  return f;
}

float Font::ascent(float size) const { return static_cast<float>(impl_->ascent) * impl_->emScale * size; }
float Font::descent(float size) const { return static_cast<float>(impl_->descent) * impl_->emScale * size; }
float Font::lineGap(float size) const { return static_cast<float>(impl_->lineGap) * impl_->emScale * size; }

float Font::advance(uint32_t cp, float size) const {
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &adv, &lsb);
  return static_cast<float>(adv) * impl_->emScale * size;
}

float Font::kerning(uint32_t a, uint32_t b, float size) const {
  return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b))) *
         impl_->emScale * size;
}

bool Font::HasGlyph(uint32_t cp) const { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp)) != 0; }

const Texture2D* Font::page(int i) const {
  return i >= 0 && i < pageCount() ? pages_[static_cast<size_t>(i)].get() : nullptr;
}

// Reserves a w by h spot with a pixel of spacing, and fails only for glyphs over 1022 pixels wide
// or high. A first glyph of 10 by 12 goes to (1, 1) and leaves shelfX_ at 12 and shelfH_ at 13;
// the next one starts at x 12, and the next shelf at y 14.
bool Font::Place(int w, int h, int& x, int& y, int& page) {
  constexpr int kPad = 1;
  if (w + 2 * kPad > kPageSize || h + 2 * kPad > kPageSize) return false;
  if (pages_.empty() || shelfX_ + w + kPad > kPageSize) {
    // Next shelf, or a fresh page when the shelves are full.
    shelfY_ += shelfH_;
    shelfX_ = kPad;
    shelfH_ = 0;
  }
  // Also reached without a shelf change, when a glyph fits the row's width but is too tall for the
  // rest of the page.
  if (pages_.empty() || shelfY_ + h + 2 * kPad > kPageSize) {
    auto tex = std::make_unique<Texture2D>(kPageSize, kPageSize, TextureFormat::Alpha8);
    tex->set_name(name_ + " atlas " + std::to_string(pages_.size()));
    tex->mipmaps = false;
    tex->wrapMode = TextureWrapMode::Clamp;
    pages_.push_back(std::move(tex));
    shelfX_ = kPad;
    shelfY_ = kPad;
    shelfH_ = 0;
  }
  x = shelfX_;
  y = shelfY_;
  page = pageCount() - 1;
  shelfX_ += w + kPad;
  shelfH_ = std::max(shelfH_, h + kPad);
  return true;
}

const BakedGlyph& Font::Bake(uint32_t cp, int pixelSize) {
  // The size takes the high 32 bits and the code point the low ones, so one character at two sizes
  // gets two entries.
  uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | cp;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  BakedGlyph g;
  float scale = impl_->emScale * static_cast<float>(pixelSize);
  int x0, y0, x1, y1;
  stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
  int w = x1 - x0, h = y1 - y0;
  int px, py, pg;
  // Blanks and glyphs too large for a page skip this block and are cached with zero size and page
  // -1, so they are not tried again.
  if (w > 0 && h > 0 && Place(w, h, px, py, pg)) {
    std::vector<uint8_t>& bitmap = bakeScratch_;
    bitmap.resize(static_cast<size_t>(w * h));
    stbtt_MakeCodepointBitmap(&impl_->info, bitmap.data(), w, h, w, scale, scale, static_cast<int>(cp));
    Texture2D& tex = *pages_[static_cast<size_t>(pg)];
    // The rasteriser gives the top row first and a y axis pointing down; textures and the
    // canvas count rows from the bottom.
    auto& dst = tex.data();
    for (int row = 0; row < h; ++row) {
      // With h 3 and py 1, bitmap row 0 lands in texture row 3 and bitmap row 2 in texture row 1.
      int ty = py + (h - 1 - row);
      std::copy_n(bitmap.data() + row * w, w, dst.data() + static_cast<size_t>(ty * kPageSize + px));
    }
    tex.Apply();
    // y1 is the bitmap's bottom edge measured downwards, so a descender reaching 4 pixels below
    // the baseline gives an offset of -4.
    g.offset = Vector2(static_cast<float>(x0), static_cast<float>(-y1));
    g.size = Vector2(static_cast<float>(w), static_cast<float>(h));
    float inv = 1.0f / static_cast<float>(kPageSize);
    g.uvMin = Vector2(static_cast<float>(px) * inv, static_cast<float>(py) * inv);
    g.uvMax = Vector2(static_cast<float>(px + w) * inv, static_cast<float>(py + h) * inv);
    g.page = pg;
  }
  // References to unordered_map elements survive rehashing, so results of earlier calls stay valid
  // as more glyphs are baked.
  return glyphs_.emplace(key, g).first->second;
}

std::vector<std::string> FontLibrary::SearchDirs() {
  std::vector<std::string> dirs;
  if (const char* env = std::getenv("DS_FONT_DIR"); env && *env) dirs.emplace_back(env);
  dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
  return dirs;
}

Font* FontLibrary::Get(Style style) {
  int i = style == Style::Bold ? 1 : 0;
  if (!tried_[i]) {
    // Set before the search, so a failed one is not repeated: later calls return null without
    // touching the disk or logging again.
    tried_[i] = true;
    const char* file = i ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const auto& dir : SearchDirs()) {
      std::filesystem::path p = std::filesystem::path(dir) / file;
      std::error_code ec;
      if (!std::filesystem::exists(p, ec)) continue;
      fonts_[i] = Font::Load(p.string());
      if (fonts_[i]) break;
    }
    if (!fonts_[i])
      Debug::LogError(std::string("FontLibrary: ") + file +
                      " not found (install fonts-dejavu-core or set DS_FONT_DIR); texts draw nothing");
  }
  return fonts_[i].get();
}

}  // namespace eng
