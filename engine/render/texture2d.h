#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"

namespace eng {

enum class TextureFormat { RGBA32, Alpha8 };
enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };
// Row order of pixel data handed in or out: image files and glyph rasterisers give the top row
// first; textures store the bottom row first, so that uv (0, 0) is the bottom-left corner.
enum class RowOrder { TopFirst, BottomFirst };

// CPU pixels (RGBA8 or alpha-only) that the renderer uploads on demand, keyed on version().
class Texture2D : public Object {
 public:
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  int bytesPerPixel() const { return format_ == TextureFormat::RGBA32 ? 4 : 1; }

  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  bool mipmaps = true;

  // Rows bottom-up. Call Apply() after writing.
  std::vector<uint8_t>& data() { return data_; }
  const std::vector<uint8_t>& data() const { return data_; }
  // y = 0 is the bottom row; an alpha texture reads as white with that alpha.
  Color32 GetPixel32(int x, int y) const;
  Color GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
  void SetPixel(int x, int y, const Color& c);
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }

  // Stands in (magenta) for an image that could not be read.
  bool isPlaceholder() const { return placeholder_; }

  static std::unique_ptr<Texture2D> FromRGBA(int width, int height, const uint8_t* rgba,
                                             RowOrder order = RowOrder::TopFirst);
  static std::unique_ptr<Texture2D> FromAlpha(int width, int height, const uint8_t* alpha,
                                              RowOrder order = RowOrder::TopFirst);
  // A PNG (or any format stb_image reads). A file that cannot be read gives a magenta
  // placeholder and one error line naming the file and the reason.
  static std::unique_ptr<Texture2D> LoadPNG(const std::string& path);

  static std::unique_ptr<Texture2D> Solid(const Color& c, int size = 1);
  static std::unique_ptr<Texture2D> Checker(int size, int cells, const Color& a, const Color& b);
  // Round spot fading to transparent at its rim: the default particle sprite.
  static std::unique_ptr<Texture2D> SoftDot(int size);
  static std::unique_ptr<Texture2D> Missing(const std::string& name);

  // Writes the texture (RGBA) as PNG; false and an error line on failure.
  bool EncodeToPNG(const std::string& path) const;

 private:
  int width_;
  int height_;
  TextureFormat format_;
  std::vector<uint8_t> data_;
  uint64_t version_ = 1;
  bool placeholder_ = false;
};

// Writes RGBA8 pixels as a PNG file. On failure returns false and sets error.
bool WritePNG(const std::string& path, int width, int height, const uint8_t* rgba, RowOrder order,
              std::string* error = nullptr);

}  // namespace eng
