// The shipped themes: they load cleanly, each recolours the same material objects, nothing
// leaks across theme changes, and each one draws its own sky, fog and slope colours.
#include "ambiance/ambiance_content.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ambiance/ambiance_controller.h"
#include "ambiance/ambiance_special_color.h"
#include "ambiance/register_ambiance.h"
#include "engine/core/core.h"
#include "engine/math/quaternion.h"
#include "engine/mesh/mesh.h"
#include "engine/render/light.h"
#include "engine/render/render_components.h"
#include "engine/render/render_test_world.h"
#include "engine/render/screenshot.h"
#include "engine/serial/resources.h"
#include "engine/testing/temp_dir.h"

namespace {

using namespace Ambiance;

// Registers the component types when constructed. Each user holds it as a function-local static,
// so repeated runs of the same function register once.
struct Registered {
  Registered() {
    eng::RegisterRenderComponents();
    RegisterAmbiance();
  }
};

// The object stays inactive while its references are filled in, because AwakeInstance reads
// ambiancesDef to build the material copies. Activating it earlier would start the controller
// without any definitions.
AmbianceController* MakeController(AmbiancesDef* defs) {
  auto* go = eng::GameObject::Create("Ambiance");
  go->SetActive(false);
  auto* c = go->AddComponent<AmbianceController>();
  c->ambiancesDef.Reset(defs);
  auto* sun = eng::GameObject::Create("Sun")->AddComponent<eng::Light>();
  c->dirLight.Reset(sun);
  go->SetActive(true);
  return c;
}

TEST(AmbianceContentTest, EveryThemeLoadsAndChangingTwentyTimesLeaksNothing) {
  static Registered once;
  eng::World world;
  eng::LogCapture log;
  AmbiancesDef* defs = LoadAmbiances();
  ASSERT_NE(defs, nullptr);
  ASSERT_GE(defs->ambiances.size(), 5u);
  EXPECT_EQ(log.Count(eng::LogType::Error), 0) << "loading logged errors";
  EXPECT_EQ(log.Count(eng::LogType::Warning), 0);
  AmbianceController* c = MakeController(defs);
  const AmbianceController::MaterialMap mats = *c->SpecialMats();

  std::set<const eng::Material*> skies;
  std::set<std::string> fogs;
  const size_t assetsBefore = world.Service<eng::RenderAssets>().size();
  for (int i = 0; i < 20; ++i) {
    c->SetLevelIdx(i * defs->changeAmbianceSectionCount, i % 4 == 3, true);
    skies.insert(eng::RenderSettings::Get().skybox.get());
    fogs.insert(eng::Color::ToHex(eng::RenderSettings::Get().fogColor));
    EXPECT_EQ(*c->SpecialMats(), mats) << "the special materials are the same objects";
    for (auto& [id, m] : mats) ASSERT_NE(m->shader(), nullptr) << id;
  }
  // One shared sky copy re-textured by each theme, plus one copy per theme with a sky of its own.
  std::set<const eng::Material*> ownSkies;
  for (auto& ref : defs->ambiances)
    if (ref->skyMat) ownSkies.insert(ref->skyMat.get());
  EXPECT_EQ(skies.size(), 1u + ownSkies.size());
  EXPECT_GE(fogs.size(), 5u);  // every theme (and the fire variant) has its own fog
  EXPECT_EQ(world.Service<eng::RenderAssets>().size(), assetsBefore);
  EXPECT_EQ(log.Count(eng::LogType::Error), 0);
  // Each theme gives the piste three different slope textures.
  for (auto& ref : defs->ambiances) {
    c->TryAmbiance(ref.get(), false);
    eng::Material* piste = c->GetSpecialMat("piste", true, false);
    EXPECT_NE(piste->GetTexture("_GoodAlbedo"), nullptr) << ref->name();
    EXPECT_NE(piste->GetTexture("_GoodAlbedo"), piste->GetTexture("_BadAlbedo")) << ref->name();
    EXPECT_NE(ref->thumb.get(), nullptr) << ref->name();
  }
}

// A theme with wrong values must still load, and the log must name both the file and the place of
// each bad value inside it.
TEST(AmbianceContentTest, AMalformedThemeIsReportedWithItsFile) {
  static Registered once;
  eng::testing::TempDir dir;
  namespace fs = std::filesystem;
  fs::create_directories(dir.path() / "ambiance");
  std::FILE* f = std::fopen((dir.path() / "ambiance" / "broken.json").c_str(), "w");
  // Two separate mistakes: text that is no colour, and a number where the id should be a string.
  // The second sits in an array, so its reported path has to include the index 0.
  std::fputs(R"({"type": "AmbianceDef", "fogColor": "not a colour", "specialColors": [{"id": 3}]})", f);
  std::fclose(f);
  // The temporary directory acts as the content root, so the resource name ambiance/broken leads
  // to the file written above.
  eng::World world(eng::WorldConfig{.contentDir = dir.str(), .headless = true});
  eng::LogCapture log;
  // The errors are expected here, so they are kept off the console; the capture still receives
  // them.
  eng::Debug::SetStderrEnabled(false);
  auto* def = eng::Resources::Load<AmbianceDef>("ambiance/broken");
  ASSERT_NE(def, nullptr);  // what could be read is kept
  EXPECT_TRUE(log.Contains("broken.json"));
  EXPECT_TRUE(log.Contains("/fogColor"));
  EXPECT_TRUE(log.Contains("/specialColors/0/id"));
}

// A small race scene: a sloped piste strip whose three bands are good, normal and bad slopes
// (vertex colours red, green, blue as the piste mesh writes them), a border wall, the sky.
struct Scene {
  // The pixel boxes in the screenshot test are written for this picture size of 160 by 240. As a
  // member it is built before the constructor body runs, so the world exists when the content is
  // registered.
  eng::testing::GLWorld g{160, 240};
  AmbianceController* c = nullptr;

  Scene() {
    static Registered once;
    AmbiancesDef* defs = LoadAmbiances();
    c = MakeController(defs);
    eng::RenderSettings::Get().sun = c->dirLight;
    auto* cam = g.AddCamera(eng::Vector3(0, 6, -12), eng::Quat::Euler(18, 0, 0));
    cam->clearFlags = eng::CameraClearFlags::Skybox;
    cam->farClipPlane = 600;
    // Three bands of piste running away from the camera and down.
    auto mesh = std::make_unique<eng::Mesh>();
    std::vector<eng::Vector3> pos;
    std::vector<eng::Color> col;
    std::vector<eng::Vector2> uv;
    std::vector<uint32_t> tri;
    const eng::Color bands[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int band = 0; band < 3; ++band) {
      // The bands cover x from -4.5 to -1.5, -1.5 to 1.5 and 1.5 to 4.5, so from left to right the
      // picture shows good, normal and bad slopes.
      const float x0 = -4.5f + 3.0f * band, x1 = x0 + 3.0f;
      // Each band has four vertices of its own, even where two bands touch. Shared vertices would
      // blend the band colours across the edge.
      const auto base = static_cast<uint32_t>(pos.size());
      for (float z : {-14.0f, 160.0f}) {
        // The strip falls from y = 2.1 at z = -14 to y = -24 at z = 160.
        const float y = -z * 0.15f;
        for (float x : {x0, x1}) {
          pos.emplace_back(x, y, z);
          col.push_back(bands[band]);
          uv.emplace_back(x, z);
        }
      }
      // The vertices were added near left, near right, far left, far right. Both triangles wind
      // the same way, so RecalculateNormals gives them the same facing.
      tri.insert(tri.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
    mesh->vertices = pos;
    mesh->colors = col;
    mesh->uv = uv;
    mesh->SetTriangles(tri, 0);
    mesh->RecalculateNormals();
    auto* piste = eng::GameObject::Create("Piste");
    piste->AddComponent<eng::MeshFilter>()->sharedMesh = g.assets().Add(std::move(mesh));
    piste->AddComponent<eng::MeshRenderer>();
    piste->AddComponent<AmbianceSpecialColor>()->id = "piste";
    piste->GetComponent<AmbianceSpecialColor>()->allowSpecialPiste = true;
    auto* border = eng::GameObject::Create("Border");
    border->transform().set_position(eng::Vector3(-6.5f, -6.0f, 40));
    border->transform().set_localScale(eng::Vector3(2, 14, 80));
    border->AddComponent<eng::MeshFilter>()->sharedMesh = g.assets().Add(eng::MeshKit::Box());
    border->AddComponent<eng::MeshRenderer>();
    border->AddComponent<AmbianceSpecialColor>()->id = "border";
  }
};

// Mean colour of a box of the last frame (origin bottom-left).
eng::Color32 Average(const std::vector<uint8_t>& px, int width, int x0, int y0, int x1, int y1) {
  // The upper bounds are exclusive and the box must hold at least one pixel, because n is the
  // divisor. Pixels are four bytes each, stored row by row; alpha is left out of the mean.
  int sum[3] = {0, 0, 0}, n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n)
      for (int k = 0; k < 3; ++k) sum[k] += px[(static_cast<size_t>(y) * width + x) * 4 + k];
  return eng::Color32(static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                      static_cast<uint8_t>(sum[2] / n), 255);
}

std::string Hex(eng::Color32 c) { return eng::Color::ToHex(c.ToColor(), false); }

// Sum of the channel differences, from 0 for equal colours to 765 for black against white. For
// example (10, 20, 30) and (40, 20, 20) are 30 + 0 + 10 = 40 apart.
int Distance(eng::Color32 a, eng::Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

TEST(AmbianceScreenshotTest, EachThemeDrawsItsSkyFogAndThreeSlopeLooks) {
  Scene s;
  if (!s.g.rs) GTEST_SKIP() << "no GL context";
  // When this variable is set, the pictures are written to the directory it names, for looking at
  // by eye; otherwise they go to the temporary one.
  const char* keep = std::getenv("DS_AMBIANCE_SHOTS");
  eng::testing::TempDir tmp;
  const std::filesystem::path out = keep ? std::filesystem::path(keep) : tmp.path();
  std::filesystem::create_directories(out);
  std::vector<eng::Color32> skies;
  for (auto& ref : s.c->ambiancesDef->ambiances) {
    AmbianceDef* theme = ref.get();
    s.c->TryAmbiance(theme, false);
    s.g.Frame();
    s.g.Frame();
    const std::string file = (out / (theme->name() + ".png")).string();
    ASSERT_TRUE(eng::Screenshot::Capture(s.g.world, file)) << file;
    // The top of the picture is sky, the far end of the piste sinks into the fog, the near
    // piste shows three bands that differ from each other.
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(s.g.rs->ReadPixels(px, w, h));
    // Rows count from the bottom, so 220 to 236 lies just under the top edge of the 240 rows. The
    // three slope boxes lie in rows 10 to 30, one in each band.
    const eng::Color32 sky = Average(px, w, 40, 220, 120, 236);
    const eng::Color32 far = Average(px, w, 78, 150, 82, 152);
    const eng::Color32 good = Average(px, w, 20, 10, 40, 30);
    const eng::Color32 norm = Average(px, w, 72, 10, 88, 30);
    const eng::Color32 bad = Average(px, w, 120, 10, 140, 30);
    const eng::Color32 fog = eng::Color32(theme->fogColor);
    EXPECT_LT(Distance(far, fog), 90) << theme->name() << " far piste should be close to the fog colour";
    EXPECT_GT(Distance(good, norm), 30) << theme->name() << " " << Hex(good) << " " << Hex(norm) << " " << Hex(bad);
    EXPECT_GT(Distance(norm, bad), 30) << theme->name();
    EXPECT_GT(Distance(good, bad), 60) << theme->name();
    // The sky is compared with those of all earlier themes and stored afterwards, so every pair of
    // themes is checked once and no sky is compared with itself.
    for (const eng::Color32& other : skies) EXPECT_GT(Distance(sky, other), 40) << theme->name() << " sky";
    skies.push_back(sky);
  }
}

}  // namespace
