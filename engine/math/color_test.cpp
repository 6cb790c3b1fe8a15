/*
 * Checks the colour conversions against hand-worked values and by going there and back: hex to
 * colour to hex, RGB to HSV to RGB, and gamma to linear to gamma. Float results are mostly
 * compared through ExpectColorNear, while bytes and hex text must match exactly. The arithmetic
 * cases show that operators act on alpha too and do not clamp.
 */
#include "engine/math/color.h"

#include <gtest/gtest.h>

#include "engine/math/math_testing.h"

namespace eng {
namespace {

void ExpectColorNear(const Color& actual, const Color& expected, float tol = 1e-5f) {
  EXPECT_VEC_NEAR(actual.ToVector4(), expected.ToVector4(), tol);
}

TEST(ColorTest, FromHexAcceptsLongAndShortForms) {
  struct Case {
    const char* text;
    Color expected;
  };
  // In the long form 80 is 128, while a short-form 8 is doubled to 88, which is 136.
  const Case cases[] = {
      {"#FF0000", Color::red},
      {"#00ff00", Color::green},
      {"#FF8000", {1.0f, 128 / 255.0f, 0.0f, 1.0f}},
      {"#0000FF80", {0.0f, 0.0f, 1.0f, 128 / 255.0f}},
      {"#F80", {1.0f, 0x88 / 255.0f, 0.0f, 1.0f}},
      {"#F808", {1.0f, 0x88 / 255.0f, 0.0f, 0x88 / 255.0f}},
      {"#00000000", Color::clear},
  };
  for (const Case& c : cases) {
    const std::optional<Color> parsed = Color::FromHex(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    ExpectColorNear(*parsed, c.expected);
  }
}

TEST(ColorTest, FromHexRejectsMalformedText) {
  // Each entry lacks the leading #, has 0, 5, 7 or 10 characters after it, or holds a character
  // that is not a hex digit, such as a space or a minus sign.
  const char* bad[] = {"",         "#",       "FF0000", "#FF000",  "#FF00000", "#GG0000", "#FF0000FF00",
                       "# FF0000", "#FF 000", "red",    "#-10000", "0x00FF00"};
  for (const char* text : bad) EXPECT_FALSE(Color::FromHex(text).has_value()) << '"' << text << '"';
}

TEST(ColorTest, ToHexClampsRoundsAndRoundTrips) {
  EXPECT_EQ(Color::ToHex(Color(1.0f, 0.5f, 0.0f, 1.0f)), "#FF8000FF");
  EXPECT_EQ(Color::ToHex(Color(1.0f, 0.5f, 0.0f, 1.0f), false), "#FF8000");
  // 2 and -1 clamp to FF and 00; 0.25 * 255 = 63.75 rounds to 64, which is 40 in hex.
  EXPECT_EQ(Color::ToHex(Color(2.0f, -1.0f, 0.0f, 0.25f)), "#FF000040");
  const Color c = *Color::FromHex("#12AB9C7F");
  EXPECT_EQ(Color::ToHex(c), "#12AB9C7F");
}

TEST(ColorTest, HsvConversions) {
  ExpectColorNear(Color::HSVToRGB(0.0f, 1.0f, 1.0f), Color::red);
  ExpectColorNear(Color::HSVToRGB(1.0f / 3.0f, 1.0f, 1.0f), Color::green);
  ExpectColorNear(Color::HSVToRGB(2.0f / 3.0f, 1.0f, 1.0f), Color::blue);
  ExpectColorNear(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red);  // hue wraps
  ExpectColorNear(Color::HSVToRGB(0.5f, 0.0f, 0.25f), Color(0.25f, 0.25f, 0.25f));
  // Red and green tie for the maximum, and the red branch is tried first: (1 - 0) / 1 / 6 = 1 / 6.
  EXPECT_VEC_NEAR(Color::RGBToHSV(Color::yellow), Vector3(1.0f / 6.0f, 1.0f, 1.0f), 1e-5f);
  EXPECT_VEC_NEAR(Color::RGBToHSV(Color::magenta), Vector3(5.0f / 6.0f, 1.0f, 1.0f), 1e-5f);
  EXPECT_VEC_NEAR(Color::RGBToHSV(Color::gray), Vector3(0.0f, 0.0f, 0.5f), 1e-5f);
  // The largest channel is blue, then red, then green, so each hue branch of RGBToHSV runs once.
  const Color samples[] = {{0.2f, 0.4f, 0.9f}, {0.9f, 0.1f, 0.3f}, {0.3f, 0.8f, 0.1f}};
  for (const Color& c : samples) {
    const Vector3 hsv = Color::RGBToHSV(c);
    ExpectColorNear(Color::HSVToRGB(hsv.x, hsv.y, hsv.z), c);
  }
}

TEST(ColorTest, GammaAndLinearAreInversesAndKeepAlpha) {
  const Color c(0.5f, 0.02f, 1.0f, 0.3f);
  const Color lin = c.linear();
  EXPECT_NEAR(lin.r, 0.21404f, 1e-4f);
  EXPECT_NEAR(lin.g, 0.02f / 12.92f, 1e-6f);  // linear toe of the sRGB curve
  EXPECT_FLOAT_EQ(lin.b, 1.0f);
  EXPECT_FLOAT_EQ(lin.a, 0.3f);
  ExpectColorNear(lin.gamma(), c, 1e-5f);
}

TEST(ColorTest, ByteAndVectorConversions) {
  EXPECT_EQ(Color32(Color(1.0f, 0.5f, 0.0f, 0.0f)), Color32(255, 128, 0, 0));
  EXPECT_EQ(Color32(Color(1.5f, -0.5f, 0.0f, 1.0f)), Color32(255, 0, 0, 255));
  // Exact equality holds because 255 / 255 is 1 and 0 / 255 is 0.
  EXPECT_EQ(Color(Color32(255, 0, 0, 255)), Color::red);
  EXPECT_EQ(Color32(10, 20, 30).a, 255);
  // 127.5 rounds up to 128, while 50 and 5 come out whole.
  EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 100, 10, 255), 0.5f), Color32(128, 50, 5, 128));
  const Color c(0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_EQ(Color(c.ToVector4()), c);
}

TEST(ColorTest, Arithmetic) {
  ExpectColorNear(Color::Lerp(Color::black, Color::white, 0.25f), Color(0.25f, 0.25f, 0.25f, 1.0f));
  // Lerp limits t to 1, so 3 gives the end colour.
  ExpectColorNear(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
  ExpectColorNear(Color::red * 0.5f, Color(0.5f, 0.0f, 0.0f, 0.5f));
  ExpectColorNear(0.5f * Color::red, Color(0.5f, 0.0f, 0.0f, 0.5f));
  ExpectColorNear(Color::yellow * Color(0.5f, 0.25f, 1.0f, 1.0f), Color(0.5f, 0.25f, 0.0f, 1.0f));
  // Both alphas are 1, so the sum is 2; nothing caps it.
  ExpectColorNear(Color::red + Color::blue, Color(1.0f, 0.0f, 1.0f, 2.0f));
  ExpectColorNear(Color::white - Color::red, Color(0.0f, 1.0f, 1.0f, 0.0f));
  EXPECT_TRUE(Color::magenta == Color(1.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_FALSE(Color::magenta == Color::red);
}

}  // namespace
}  // namespace eng
