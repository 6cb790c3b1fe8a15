/*
 * Holds images in memory as rows of bytes, bottom row first, in four channels or alpha alone, and
 * converts them from and to PNG. The loaders and generators each return a new texture owned by the
 * caller. Row order is settled at the edges: CopyRows flips top-first input on the way in, and
 * WritePNG turns rows back for the file, so the pixel methods can take y = 0 as the bottom.
 */
#include "engine/render/texture2d.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/debug.h"

namespace eng {

namespace {
// Copies rows, reversing their order when the source is top-first.
void CopyRows(uint8_t* dst, const uint8_t* src, int width, int height, int bpp, RowOrder order) {
  const size_t row = static_cast<size_t>(width) * static_cast<size_t>(bpp);
  for (int y = 0; y < height; ++y) {
    // In a 4-row top-first image, destination row 0 takes source row 3.
    int sy = order == RowOrder::TopFirst ? height - 1 - y : y;
    std::memcpy(dst + row * static_cast<size_t>(y), src + row * static_cast<size_t>(sy), row);
  }
}
}  // namespace

// Sizes below 1 become 1, so there is at least one pixel for GetPixel32 to clamp to. The zero fill
// starts RGBA textures as transparent black.
Texture2D::Texture2D(int width, int height, TextureFormat format)
    : width_(std::max(1, width)), height_(std::max(1, height)), format_(format) {
  data_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(bytesPerPixel()), 0);
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  // Reads outside the image return the nearest edge pixel, whereas SetPixel drops writes there.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
             static_cast<size_t>(bytesPerPixel());
  if (format_ == TextureFormat::Alpha8) return Color32(255, 255, 255, data_[i]);
  return Color32(data_[i], data_[i + 1], data_[i + 2], data_[i + 3]);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Color32 b(c);
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
             static_cast<size_t>(bytesPerPixel());
  if (format_ == TextureFormat::Alpha8) {
    // The colour is lost in this format; GetPixel32 reads the pixel back as white with this alpha.
    data_[i] = b.a;
    return;
  }
  data_[i] = b.r;
  data_[i + 1] = b.g;
  data_[i + 2] = b.b;
  data_[i + 3] = b.a;
}

std::unique_ptr<Texture2D> Texture2D::FromRGBA(int width, int height, const uint8_t* rgba, RowOrder order) {
  auto t = std::make_unique<Texture2D>(width, height, TextureFormat::RGBA32);
  // Tests the caller's sizes, not the clamped ones: a width of 0 still yields a 1-pixel-wide
  // texture, which stays zeroed because the source has no such pixel to copy.
  if (rgba && width > 0 && height > 0) CopyRows(t->data_.data(), rgba, width, height, 4, order);
  return t;
}

std::unique_ptr<Texture2D> Texture2D::FromAlpha(int width, int height, const uint8_t* alpha, RowOrder order) {
  auto t = std::make_unique<Texture2D>(width, height, TextureFormat::Alpha8);
  if (alpha && width > 0 && height > 0) CopyRows(t->data_.data(), alpha, width, height, 1, order);
  return t;
}

std::unique_ptr<Texture2D> Texture2D::LoadPNG(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb expand every file to RGBA, so FromRGBA fits whatever channel count the
  // file has.
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    const char* why = stbi_failure_reason();
    Debug::LogError("Texture2D: cannot load \"" + path + "\": " + (why ? why : "unknown error") +
                    "; using a magenta placeholder");
    return Missing(path);
  }
  auto t = FromRGBA(w, h, pixels, RowOrder::TopFirst);
  // FromRGBA has copied the pixels by now, so stb's buffer can go.
  stbi_image_free(pixels);
  t->set_name(path);
  return t;
}

std::unique_ptr<Texture2D> Texture2D::Solid(const Color& c, int size) {
  auto t = std::make_unique<Texture2D>(size, size);
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) t->SetPixel(x, y, c);
  t->set_name("Solid");
  return t;
}

std::unique_ptr<Texture2D> Texture2D::Checker(int size, int cells, const Color& a, const Color& b) {
  auto t = std::make_unique<Texture2D>(size, size);
  // Both max calls guard against dividing by zero. Size 64 with 8 cells gives cells of 8 pixels,
  // so pixel (8, 0) is in an odd cell and takes b. When the division leaves a remainder, an extra,
  // narrower cell ends the row: size 10 with 3 cells gives 3, 3, 3 and 1.
  int cell = std::max(1, size / std::max(1, cells));
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) t->SetPixel(x, y, ((x / cell + y / cell) % 2) ? b : a);
  t->set_name("Checker");
  return t;
}

std::unique_ptr<Texture2D> Texture2D::SoftDot(int size) {
  auto t = std::make_unique<Texture2D>(size, size);
  // The centre falls between pixels for even sizes: size 4 gives c = 1.5 and a radius of 2.
  float c = (static_cast<float>(t->width()) - 1.0f) * 0.5f;
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      float dx = (static_cast<float>(x) - c) / (c + 0.5f), dy = (static_cast<float>(y) - c) / (c + 0.5f);
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(1.0f - d, 0.0f, 1.0f);
      // A smoothstep curve, flat at the centre and at the rim, so no hard edge shows. At size 4,
      // pixel (1, 1) has d = 0.35 and a = 0.65, which gives an alpha of about 0.71, while the
      // corners lie beyond the radius and get 0.
      t->SetPixel(x, y, Color(1, 1, 1, a * a * (3.0f - 2.0f * a)));
    }
  t->set_name("SoftDot");
  return t;
}

std::unique_ptr<Texture2D> Texture2D::Missing(const std::string& name) {
  auto t = Solid(Color::magenta, 2);
  t->placeholder_ = true;
  // Has to follow Solid, which sets a name of its own.
  t->set_name("Missing: " + name);
  return t;
}

bool Texture2D::EncodeToPNG(const std::string& path) const {
  std::vector<uint8_t> rgba;
  const uint8_t* src = data_.data();
  if (format_ == TextureFormat::Alpha8) {
    // WritePNG takes four channels, so alpha is widened to white pixels, the same values
    // GetPixel32 reports.
    rgba.resize(data_.size() * 4);
    for (size_t i = 0; i < data_.size(); ++i) {
      rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
      rgba[i * 4 + 3] = data_[i];
    }
    src = rgba.data();
  }
  std::string error;
  if (!WritePNG(path, width_, height_, src, RowOrder::BottomFirst, &error)) {
    Debug::LogError("Texture2D: " + error);
    return false;
  }
  return true;
}

bool WritePNG(const std::string& path, int width, int height, const uint8_t* rgba, RowOrder order, std::string* error) {
  if (!rgba || width <= 0 || height <= 0) {
    if (error) *error = "cannot write \"" + path + "\": empty image";
    return false;
  }
  std::vector<uint8_t> topFirst(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // CopyRows reverses top-first input; feeding it the opposite order gives the file's order.
  CopyRows(topFirst.data(), rgba, width, height, 4,
           order == RowOrder::TopFirst ? RowOrder::BottomFirst : RowOrder::TopFirst);
  // The last argument is the row stride in bytes, here without padding.
  if (!stbi_write_png(path.c_str(), width, height, 4, topFirst.data(), width * 4)) {
    if (error) *error = "cannot write \"" + path + "\" (is the folder there and writable?)";
    return false;
  }
  return true;
}

}  // namespace eng
