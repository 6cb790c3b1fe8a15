/*
 * Converts colours between floats, bytes, hex text, HSV and the two sides of the sRGB curve. Float
 * to byte conversion goes through ToByte, which ToHex also reaches by way of Color32, so clamping
 * and rounding agree between them. FromHex checks the whole text before it builds a colour.
 */
#include "engine/math/color.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace eng {
namespace {

// Clamping first keeps the product within 0..255, so the cast cannot wrap. 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f)); }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

float GammaToLinear(float c) {
  // Near black the curve is a straight line. 0.04045 / 12.92 is about 0.0031308, the threshold
  // LinearToGamma uses for the way back.
  if (c <= 0.04045f) return c / 12.92f;
  return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LinearToGamma(float c) {
  if (c <= 0.0031308f) return c * 12.92f;
  return 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

}  // namespace

Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color32 Color::ToColor32() const { return Color32(*this); }

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) {
  t = Mathf::Clamp01(t);
  // The bytes are promoted to int, so q - p may be negative: 200 to 100 at t 0.25 gives 175.
  auto mix = [t](std::uint8_t p, std::uint8_t q) { return static_cast<std::uint8_t>(std::lround(p + (q - p) * t)); };
  return {mix(x.r, y.r), mix(x.g, y.g), mix(x.b, y.b), mix(x.a, y.a)};
}

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  const std::size_t n = text.size();
  // This check also bounds the loop below to the 8 entries of digits.
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  int digits[8];
  for (std::size_t i = 0; i < n; ++i) {
    digits[i] = HexDigit(text[i]);
    if (digits[i] < 0) return std::nullopt;
  }
  const bool shortForm = n <= 4;
  const std::size_t channels = shortForm ? n : n / 2;
  // Alpha stays 1 when the text has no alpha digits.
  float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (std::size_t i = 0; i < channels; ++i) {
    // Short form "#F80" means "#FF8800": each digit repeated.
    const int byte = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
    c[i] = byte / 255.0f;
  }
  return Color(c[0], c[1], c[2], c[3]);
}

std::string Color::ToHex(const Color& c, bool withAlpha) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "#";
  const Color32 bytes(c);
  const std::uint8_t values[4] = {bytes.r, bytes.g, bytes.b, bytes.a};
  for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
    out += kDigits[values[i] >> 4];
    out += kDigits[values[i] & 0xF];
  }
  return out;
}

Color Color::HSVToRGB(float h, float s, float v) {
  s = Mathf::Clamp01(s);
  if (s == 0.0f) return {v, v, v, 1.0f};
  const float sector = Mathf::Repeat(h, 1.0f) * 6.0f;
  // The cap keeps the index in the last sector should rounding bring sector up to 6.
  const int i = std::min(static_cast<int>(sector), 5);
  const float f = sector - static_cast<float>(i);
  // p is the lowest channel, q falls and t rises across the sector. For h 0.25 with s and v at 1,
  // sector is 1.5, so i is 1, f is 0.5 and the result is (0.5, 1, 0).
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (i) {
    case 0:
      return {v, t, p, 1.0f};
    case 1:
      return {q, v, p, 1.0f};
    case 2:
      return {p, v, t, 1.0f};
    case 3:
      return {p, q, v, 1.0f};
    case 4:
      return {t, p, v, 1.0f};
    default:
      return {v, p, q, 1.0f};
  }
}

Vector3 Color::RGBToHSV(const Color& c) {
  const float maxC = std::max({c.r, c.g, c.b});
  const float minC = std::min({c.r, c.g, c.b});
  const float delta = maxC - minC;
  // Black and greys have no hue; leaving here also avoids dividing by a zero delta or maxC.
  if (maxC <= 0.0f || delta <= 0.0f) return {0.0f, 0.0f, std::max(maxC, 0.0f)};
  float h;
  if (maxC == c.r) {
    h = (c.g - c.b) / delta;
  } else if (maxC == c.g) {
    h = 2.0f + (c.b - c.r) / delta;
  } else {
    h = 4.0f + (c.r - c.g) / delta;
  }
  // Hue can be negative in the red branch: magenta gives -1 / 6, which wraps to 5 / 6.
  return {Mathf::Repeat(h / 6.0f, 1.0f), delta / maxC, maxC};
}

Color Color::linear() const { return {GammaToLinear(r), GammaToLinear(g), GammaToLinear(b), a}; }
Color Color::gamma() const { return {LinearToGamma(r), LinearToGamma(g), LinearToGamma(b), a}; }
float Color::maxColorComponent() const { return std::max({r, g, b}); }

}  // namespace eng
