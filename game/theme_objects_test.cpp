// The objects of a race in each theme as a player sees them, in a real window on the offscreen
// driver: the pixels of each object are found by rasterising the scene's meshes into an
// object-id picture with the same camera, then read from the rendered frame. Coins stay gold and
// bright in every theme, the night included; the roadside decor takes the theme's own colours.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "app/controller/app_controller.h"
#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "engine/render/view_coverage.h"
#include "engine/testing/temp_dir.h"
#include "game/game_scene.h"

namespace {

struct Rgb {
  double r = 0, g = 0, b = 0;
  double Luma() const { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }
};

struct ThemeCase {
  const char* name;
  int level;                  // a level of the shipped progression in this theme, from 1
  const char* decor;          // the piece the theme plants along the piste
  bool (*looks)(const Rgb&);  // what that piece looks like in the theme
};

const ThemeCase kThemes[] = {
    {"alpine_morning", 1, "pine", [](const Rgb& c) { return c.g > c.r + 40 && c.g > c.b + 40; }},         // green
    {"golden_sunset", 7, "autumn_tree", [](const Rgb& c) { return c.r > c.g + 60 && c.r > c.b + 100; }},  // orange
    {"moonlit_night", 12, "lantern", [](const Rgb& c) { return c.r > c.b + 60 && c.r > 120; }},           // lit, warm
    {"desert_canyon", 17, "cactus", [](const Rgb& c) { return c.g > c.r + 20 && c.g > c.b + 60; }},       // green
    {"desert_canyon_fire", 22, "cactus", [](const Rgb& c) { return c.r > c.g + 50 && c.r > c.b + 80; }},  // burnt
    {"frozen_lake", 27, "ice_spire", [](const Rgb& c) { return c.b > c.r + 30 && c.Luma() > 170; }},      // ice
};

// The decor piece a pixel's object belongs to: the prefab a theme spawned under a section's
// Decor ("pine" for ".../Decor/tree_pine/pine(Clone)/Crown"); empty for anything else.
std::string ThemePiece(const eng::GameObject& go) {
  std::string piece;
  for (const eng::Transform* t = &go.transform(); t; t = t->parent()) {
    const std::string& n = t->gameObject().name();
    if (n == "Decor" && t->parent() && t->parent()->parent() &&
        t->parent()->parent()->gameObject().name() == "level root")
      return piece;
    const size_t clone = n.rfind("(Clone)");
    if (piece.empty() && clone != std::string::npos && clone + 7 == n.size()) piece = n.substr(0, clone);
  }
  return std::string();
}

bool PathHas(const eng::GameObject& go, const std::string& part) {
  for (const eng::Transform* t = &go.transform(); t; t = t->parent())
    if (t->gameObject().name() == part) return true;
  return false;
}

struct ThemeObjects : ::testing::TestWithParam<ThemeCase> {};

TEST_P(ThemeObjects, CoinsStayGoldAndBrightAndTheDecorTakesTheThemesColours) {
  const ThemeCase& theme = GetParam();
  eng::testing::TempDir dir;
  // A player past the tutorial, whose overlay would dim the colours measured here.
  std::ofstream(dir.str() + "/save.json") << R"({"tutoData":{"started":true,"ended":true}})";
  RegisterGameTypes();
  auto world = std::make_unique<eng::World>(eng::WorldConfig{.dataDir = dir.str(), .headless = false, .seed = 1});
  eng::RenderConfig rc;
  rc.width = 540;
  rc.height = 960;
  rc.offscreen = true;
  rc.vsync = false;
  ASSERT_NE(eng::RenderSystem::Create(*world, rc), nullptr);
  eng::InputSystem& input = world->GetOrAddSystem<eng::InputSystem>();
  LoadGameContent(*world);
  std::string why;
  GameScene scene = LoadGameScene("scenes/game", why);
  ASSERT_TRUE(scene.core && scene.app) << why;
  world->Tick(1.0f / 60.0f);
  scene.app->SetLevel(theme.level - 1);
  AddAutoplayBot(input, scene);
  for (int i = 0; i < 240; ++i) world->Tick(1.0f / 60.0f);

  const std::string png = dir.str() + "/race.png";
  ASSERT_TRUE(eng::Screenshot::Capture(*world, png));
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr);
  eng::Camera* cam = eng::Camera::main();
  ASSERT_NE(cam, nullptr);
  eng::ViewCoverageOptions options;
  options.width = w;
  const eng::ViewCoverageResult ids = eng::MeasureViewCoverage(*cam, options);
  ASSERT_EQ(ids.width, w);
  ASSERT_EQ(ids.height, h);

  // Pixels well inside one object (its four neighbours the same), so a pixel of misregistration
  // at the edges does not mix the background in.
  Rgb coin;
  std::map<std::string, std::pair<Rgb, int>> decor;  // by the theme's decor piece
  int coins = 0;
  for (int y = 1; y + 1 < h; ++y)
    for (int x = 1; x + 1 < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      eng::MeshRenderer* r = ids.pixels[i];
      if (!r || ids.pixels[i - 1] != r || ids.pixels[i + 1] != r || ids.pixels[i - w] != r || ids.pixels[i + w] != r)
        continue;
      const unsigned char* p = &px[((static_cast<size_t>(h - 1 - y)) * w + x) * 3];  // PNG rows from the top
      const eng::GameObject& go = r->gameObject();
      Rgb* sum = nullptr;
      if (PathHas(go, "coin")) {
        sum = &coin;
        ++coins;
      } else if (const std::string piece = ThemePiece(go); !piece.empty()) {
        auto& [c, k] = decor[piece];
        sum = &c;
        ++k;
      }
      if (!sum) continue;
      sum->r += p[0];
      sum->g += p[1];
      sum->b += p[2];
    }
  stbi_image_free(px);
  auto mean = [](Rgb s, int k) { return k ? Rgb{s.r / k, s.g / k, s.b / k} : Rgb{}; };
  coin = mean(coin, coins);
  std::printf("%s: coins %d px (%.0f, %.0f, %.0f) luma %.0f\n", theme.name, coins, coin.r, coin.g, coin.b, coin.Luma());
  ASSERT_GT(coins, 100) << "coins in view";
  EXPECT_GT(coin.r, coin.b + 120) << "gold, " << theme.name;
  EXPECT_GE(coin.r, coin.g) << "gold, not a pale yellow, " << theme.name;
  EXPECT_GT(coin.Luma(), 130) << "bright, " << theme.name;

  // The theme's own decor stands by the piste, in its colours, and no other theme's.
  std::string largest;
  int most = 0;
  for (auto& [piece, e] : decor) {
    e.first = mean(e.first, e.second);
    std::printf("  %s %d px (%.0f, %.0f, %.0f)\n", piece.c_str(), e.second, e.first.r, e.first.g, e.first.b);
    if (e.second > most) {
      most = e.second;
      largest = piece;
    }
    for (const ThemeCase& other : kThemes)
      if (std::string(other.decor) != theme.decor) {
        EXPECT_NE(piece, other.decor) << "in " << theme.name;
      }
  }
  ASSERT_EQ(largest, theme.decor) << theme.name;
  ASSERT_GT(most, 300) << theme.name;
  const Rgb& d = decor[largest].first;
  EXPECT_TRUE(theme.looks(d)) << theme.decor << " in " << theme.name << " reads (" << d.r << ", " << d.g << ", " << d.b
                              << ")";
}

INSTANTIATE_TEST_SUITE_P(Shipped, ThemeObjects, ::testing::ValuesIn(kThemes),
                         [](const ::testing::TestParamInfo<ThemeCase>& i) { return std::string(i.param.name); });

}  // namespace
