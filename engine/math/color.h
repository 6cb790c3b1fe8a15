#pragma once
// RGBA colours: Color in floats (0..1, may exceed 1 for HDR), Color32 in bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/types.h"

namespace eng {

struct Color32;

struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
  explicit constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  explicit Color(const Color32& c);

  static const Color white, black, red, green, blue, yellow, cyan, magenta, gray, grey, clear;

  constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
  Color32 ToColor32() const;

  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
  }

  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits in either case); nullopt otherwise.
  static std::optional<Color> FromHex(std::string_view text);
  // "#RRGGBBAA" (or "#RRGGBB"), upper case, each channel clamped to 0..1 and rounded.
  static std::string ToHex(const Color& c, bool withAlpha = true);

  // h, s, v in 0..1 (h wraps). Alpha is 1.
  static Color HSVToRGB(float h, float s, float v);
  // (h, s, v) in 0..1; alpha ignored.
  static Vector3 RGBToHSV(const Color& c);

  // sRGB transfer curve on r, g, b; alpha stays linear.
  Color linear() const;
  Color gamma() const;
  float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float maxColorComponent() const;

  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
  friend constexpr Color operator*(float s, const Color& c) { return c * s; }
  constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255)
      : r(red), g(green), b(blue), a(alpha) {}
  // Each channel clamped to 0..1 and rounded to the nearest byte.
  explicit Color32(const Color& c);

  Color ToColor() const { return Color(*this); }
  static Color32 Lerp(const Color32& x, const Color32& y, float t);
  constexpr bool operator==(const Color32&) const = default;
};

}  // namespace eng
