// Every theme of the shipped progression as a player sees it: one race picture per theme, in a
// real window on the offscreen driver, measured where the piste, the sky and the roadside
// (borders and decor) show.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/testing/temp_dir.h"

namespace {

struct Rgb {
  double r = 0, g = 0, b = 0;
  double Luma() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};

double Distance(const Rgb& a, const Rgb& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> px;  // RGBA

  explicit Picture(const std::string& path) {
    int n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return;
    px.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
  }
  // Mean colour of a rectangle given in fractions of the picture.
  Rgb Mean(double x0, double y0, double x1, double y1) const {
    Rgb s;
    int n = 0;
    for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
      for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) {
        const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        s.r += p[0];
        s.g += p[1];
        s.b += p[2];
        ++n;
      }
    if (n > 0) s = {s.r / n, s.g / n, s.b / n};
    return s;
  }
};

// WCAG relative luminance of an 8-bit sRGB colour.
double Luminance(const unsigned char* p) {
  auto lin = [](unsigned char c) {
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}

// Contrast of a light text over what is behind it, inside a rectangle (fractions of the
// picture): the glyphs are the brightest pixels (98th percentile), the backdrop the middle of
// the rest (60th percentile; glyphs cover far less than 40 % of a text's box).
double TextContrast(const Picture& pic, double x0, double y0, double x1, double y1) {
  std::vector<double> l;
  for (int y = static_cast<int>(y0 * pic.h); y < static_cast<int>(y1 * pic.h); ++y)
    for (int x = static_cast<int>(x0 * pic.w); x < static_cast<int>(x1 * pic.w); ++x)
      l.push_back(Luminance(&pic.px[(static_cast<size_t>(y) * pic.w + x) * 4]));
  if (l.empty()) return 0;
  std::sort(l.begin(), l.end());
  const double text = l[l.size() * 98 / 100], back = l[l.size() * 60 / 100];
  return (text + 0.05) / (back + 0.05);
}

struct HudText {
  const char* name;
  double x0, y0, x1, y1;
};

// The race screen's texts at the default portrait window, as fractions of the picture.
const std::array<HudText, 5> kHudTexts{{{"level", 0.19, 0.032, 0.44, 0.072},
                                        {"score", 0.41, 0.155, 0.59, 0.182},
                                        {"distance", 0.07, 0.900, 0.40, 0.938},
                                        {"percent", 0.75, 0.900, 0.93, 0.938},
                                        {"coins", 0.62, 0.030, 0.81, 0.075}}};

struct Theme {
  const char* name;
  int level;  // a level of the shipped progression in this theme, from 1
};

// One level per theme, the fire variant of the desert included.
const std::array<Theme, 6> kThemes{{{"alpine_morning", 1},
                                    {"golden_sunset", 7},
                                    {"moonlit_night", 12},
                                    {"desert_canyon", 17},
                                    {"desert_canyon_fire", 22},
                                    {"frozen_lake", 27}}};

struct Measured {
  Rgb piste, sky, side;
};

TEST(ThemeScreens, EachThemeShowsItsOwnPisteSkyAndRoadside) {
  eng::testing::TempDir tmp;
  std::vector<std::thread> runs;
  std::map<std::string, int> rc;
  for (const Theme& t : kThemes) rc[t.name] = -1;
  for (const Theme& t : kThemes)
    runs.emplace_back([&tmp, &rc, t] {
      const std::string dir = tmp.str() + "/" + t.name;
      std::filesystem::create_directories(dir);
      // A player who reached the theme's level, past the tutorial (its overlay would dim the race
      // texts measured here): the first level built is the theme's, whatever the first levels hold.
      std::ofstream(dir + "/save.json") << R"({"inventory":{"keys":[{"type":11,"id":""}],"values":[)" << t.level - 1
                                        << R"(]},"tutoData":{"started":true,"ended":true}})";
      const std::string cmd = std::string(DS_GAME_BINARY) + " --frames 240 --autoplay --seed 1 --level " +
                              std::to_string(t.level) + " --screenshot " + dir + "/race.png --data-dir " + dir +
                              " >/dev/null 2>&1";
      rc[t.name] = std::system(cmd.c_str());  // each thread writes its own, pre-made entry
    });
  for (auto& r : runs) r.join();

  std::map<std::string, Measured> m;
  for (const Theme& t : kThemes) {
    ASSERT_EQ(rc[t.name], 0) << t.name;
    const std::string png = tmp.str() + "/" + t.name + "/race.png";
    Picture pic(png);
    ASSERT_FALSE(pic.px.empty()) << png;
    // The piste right of the coin line, the sky band under the score, the right roadside.
    m[t.name] = {pic.Mean(0.60, 0.62, 0.70, 0.72), pic.Mean(0.10, 0.27, 0.90, 0.30), pic.Mean(0.85, 0.40, 1.00, 0.80)};
    // The race texts stay readable over the brightest and the darkest theme.
    const std::string name = t.name;
    if (name == "frozen_lake" || name == "alpine_morning" || name == "moonlit_night")
      for (const HudText& ht : kHudTexts) {
        const double c = TextContrast(pic, ht.x0, ht.y0, ht.x1, ht.y1);
        std::printf("contrast %s %s %.2f\n", t.name, ht.name, c);
        EXPECT_GE(c, 4.5) << ht.name << " over " << t.name;
      }
    if (const char* keep = std::getenv("DS_KEEP_SCREENSHOTS"))
      std::filesystem::copy_file(png, std::string(keep) + "/theme_" + t.name + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
  }

  // No two themes look alike on the piste or the roadside.
  for (size_t i = 0; i < kThemes.size(); ++i)
    for (size_t j = i + 1; j < kThemes.size(); ++j) {
      const Measured& a = m[kThemes[i].name];
      const Measured& b = m[kThemes[j].name];
      EXPECT_GT(Distance(a.piste, b.piste), 40) << kThemes[i].name << " vs " << kThemes[j].name;
      EXPECT_GT(Distance(a.side, b.side), 40) << kThemes[i].name << " vs " << kThemes[j].name;
    }
  // Skies differ except where two themes share a panorama (the desert and its fire variant).
  const std::map<std::string, std::string> pano{{"desert_canyon_fire", "desert_canyon"}};
  for (size_t i = 0; i < kThemes.size(); ++i)
    for (size_t j = i + 1; j < kThemes.size(); ++j) {
      auto key = [&pano](const char* n) { return pano.count(n) ? pano.at(n) : std::string(n); };
      const double d = Distance(m[kThemes[i].name].sky, m[kThemes[j].name].sky);
      if (key(kThemes[i].name) == key(kThemes[j].name))
        EXPECT_LT(d, 20) << kThemes[i].name << " vs " << kThemes[j].name;
      else
        EXPECT_GT(d, 30) << kThemes[i].name << " vs " << kThemes[j].name;
    }

  // What each theme says: snow and ice are cool, sand and sunset warm, the night dark, the
  // fire redder than the desert it burns.
  for (const char* cool : {"alpine_morning", "frozen_lake"}) {
    EXPECT_GE(m[cool].piste.b, m[cool].piste.r) << cool;
    EXPECT_GT(m[cool].piste.Luma(), 170) << cool;
  }
  for (const char* warm : {"golden_sunset", "desert_canyon", "desert_canyon_fire"})
    EXPECT_GT(m[warm].piste.r, m[warm].piste.b + 60) << warm;
  for (const Theme& t : kThemes) {
    if (std::string(t.name) == "moonlit_night") continue;
    EXPECT_LT(m["moonlit_night"].piste.Luma(), m[t.name].piste.Luma() - 20) << t.name;
    EXPECT_LT(m["moonlit_night"].sky.Luma(), m[t.name].sky.Luma() - 60) << t.name;
  }
  const Measured& desert = m["desert_canyon"];
  const Measured& fire = m["desert_canyon_fire"];
  EXPECT_GT(fire.piste.r - fire.piste.g, desert.piste.r - desert.piste.g + 30);
  EXPECT_GT(fire.side.r - fire.side.g, desert.side.r - desert.side.g + 15);
}

// The longest shipped level has the most section markers: the strip between its two number
// discs stays on screen and centred.
TEST(ThemeScreens, TheSectionStripOfTheLongestLevelFitsAndIsCentred) {
  eng::testing::TempDir tmp;
  const std::string png = tmp.str() + "/race.png";
  // A player past the tutorial, whose overlay would dim the strip measured here.
  std::ofstream(tmp.str() + "/save.json") << R"({"tutoData":{"started":true,"ended":true}})";
  const std::string cmd = std::string(DS_GAME_BINARY) + " --frames 200 --autoplay --seed 1 --level 33 --screenshot " +
                          png + " --data-dir " + tmp.str() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  Picture pic(png);
  ASSERT_FALSE(pic.px.empty());
  // The number discs' blue, in the strip's band under the stars.
  const Rgb disc{42, 106, 184};
  int minX = pic.w, maxX = -1;
  for (int y = pic.h * 17 / 100; y < pic.h * 26 / 100; ++y)
    for (int x = 0; x < pic.w; ++x) {
      const unsigned char* p = &pic.px[(static_cast<size_t>(y) * pic.w + x) * 4];
      if (Distance({double(p[0]), double(p[1]), double(p[2])}, disc) < 30) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
    }
  ASSERT_GE(maxX, 0) << "no number disc found";
  EXPECT_GE(minX, 4);
  EXPECT_LE(maxX, pic.w - 5);
  EXPECT_NEAR((minX + maxX) / 2.0, pic.w / 2.0, pic.w * 0.02) << minX << ".." << maxX;
}

}  // namespace
