/*
 * Draws small scenes with the real render system and checks the result by reading single pixels
 * back, or by the counters in stats() and the captured log. Most tests go the same way: build a
 * GLWorld, check that its render system exists, add a camera and quads, call Frame, then read.
 * Pixels, stats and pass order describe the last frame drawn, so they are read after Frame. The
 * view looks along +Z with pixel origin at the bottom left, and expected colours are worked out by
 * hand from the blend, light or fog inputs. The headless and no-display tests build a plain World
 * instead, since their subject is what Create does without GL.
 */
#include "engine/render/render_system.h"

#include <cstdlib>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <stb_image.h>

#include "engine/core/debug.h"
#include "engine/math/quaternion.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/render_test_world.h"
#include "engine/render/screenshot.h"
#include "engine/render/texture2d.h"
#include "engine/render/ui_renderer.h"
#include "engine/testing/temp_dir.h"

namespace eng {
namespace {

using testing::ColorNear;
using testing::GLWorld;

// Expected colours are computed as floats and converted here, so that they meet the read-back
// pixels as 8-bit values.
Color32 C32(const Color& c) { return Color32(c); }

// With all three ambient colours white, a Lit surface gets full light whichever way it faces, so
// its pixel is simply tint times vertex colour.
void WhiteAmbientNoFog(World& w) {
  RenderSettings& rs = RenderSettings::Of(w);
  rs.fog = false;
  rs.ambientSkyColor = rs.ambientEquatorColor = rs.ambientGroundColor = Color::white;
}

TEST(RenderSystemTest, KnownSceneShowsVertexColourNearFogFarAndSkyGradientAtTop) {
  GLWorld g(64, 64);
  ASSERT_NE(g.rs, nullptr);
  ASSERT_TRUE(g.rs->hasContext());
  Camera* cam = g.AddCamera();
  cam->clearFlags = CameraClearFlags::Skybox;
  RenderSettings& rs = RenderSettings::Of(g.world);
  WhiteAmbientNoFog(g.world);
  // Has to follow WhiteAmbientNoFog, which switches fog off. With the range 10 to 50, the quad at
  // depth 2 keeps its own colour and the one at 80 is fog colour throughout, with nothing left of
  // its red.
  rs.fog = true;
  rs.fogColor = Color(0.2f, 0.6f, 0.4f);
  rs.fogStartDistance = 10;
  rs.fogEndDistance = 50;
  Material* sky = g.AddMaterial("Skybox/Gradient");
  const Color zenith(0, 0, 1), horizon(1, 1, 1);
  sky->SetColor("_SkyColor1", zenith);
  sky->SetColor("_SkyColor2", horizon);
  sky->SetColor("_SkyColor3", Color::black);
  rs.skybox = sky;

  const Color vertex(0.9f, 0.3f, 0.1f);
  Material* lit = g.AddMaterial("Lit");
  g.AddQuad({-0.6f, -0.6f, 2.0f}, 1.0f, lit, vertex);         // lower left, well inside the fog start
  g.AddQuad({20.0f, -20.0f, 80.0f}, 30.0f, lit, Color::red);  // lower right, past the fog end
  g.Frame();

  EXPECT_TRUE(ColorNear(g.Pixel(15, 15), C32(vertex)));
  EXPECT_TRUE(ColorNear(g.Pixel(46, 18), C32(rs.fogColor)));
  // The sky blends horizon to zenith by the height of the view ray; fog leaves it alone.
  float y = cam->ScreenPointToRay(Vector3(32.5f, 63.5f, 0)).direction.y;
  // Guards the next check: with y near 0 the expected colour would be almost the plain horizon,
  // and a sky without a gradient could pass.
  EXPECT_GT(y, 0.4f);
  EXPECT_TRUE(ColorNear(g.Pixel(32, 63), C32(Color::Lerp(horizon, zenith, y))));
  // The centre of pixel 32 lies half a pixel above the middle of the view, so its ray climbs by
  // about 0.009 and the sky is some 2 levels off pure white. The tolerance of 6 leaves room for
  // that.
  EXPECT_TRUE(ColorNear(g.Pixel(32, 32), C32(horizon), 6));
}

TEST(RenderSystemTest, ShadersAlsoBuildAsGlslEs300) {
  // Declared before the world so that it is already listening while the built-in programs are
  // built; a later capture would miss their errors.
  LogCapture logs;
  GLWorld g(64, 64, /*gles=*/true);
  ASSERT_NE(g.rs, nullptr);
  ASSERT_TRUE(g.rs->isGLES());
  EXPECT_EQ(logs.Count(LogType::Error), 0);  // every built-in program compiled and linked
  g.AddCamera();
  WhiteAmbientNoFog(g.world);
  g.AddQuad({0, 0, 3}, 2.0f, g.AddMaterial("Lit", Color(0.5f, 0.25f, 1)));
  g.Frame();
  EXPECT_TRUE(ColorNear(g.Pixel(32, 32), Color32(128, 64, 255)));
}

TEST(RenderSystemTest, MissingShaderDrawsMagentaAndLogsOnce) {
  GLWorld g;
  ASSERT_NE(g.rs, nullptr);
  g.AddCamera();
  LogCapture logs;
  Material* m = g.AddMaterial("No/Such/Shader");
  g.AddQuad({0, 0, 3}, 2.0f, m);
  // Two quads share the material and three frames are drawn, giving six chances to log. The count
  // of 1 below therefore covers repeats within a frame as well as across frames.
  g.AddQuad({0, 0, 4}, 2.0f, m);
  for (int i = 0; i < 3; ++i) g.Frame();
  EXPECT_TRUE(ColorNear(g.Pixel(32, 32), Color32(255, 0, 255)));
  EXPECT_EQ(logs.CountContaining("No/Such/Shader"), 1);
}

TEST(RenderSystemTest, RendererWithoutMaterialDrawsMagentaAndLogsOnce) {
  GLWorld g;
  ASSERT_NE(g.rs, nullptr);
  g.AddCamera();
  LogCapture logs;
  MeshRenderer* r = g.AddQuad({0, 0, 3}, 2.0f, nullptr);
  // Empties the list whatever AddQuad stored for the null material, so the case tested is a
  // renderer with no slots at all, not a slot holding null.
  r->sharedMaterials.clear();
  for (int i = 0; i < 3; ++i) g.Frame();
  EXPECT_TRUE(ColorNear(g.Pixel(32, 32), Color32(255, 0, 255)));
  EXPECT_EQ(logs.CountContaining("has no material"), 1);
}

TEST(RenderSystemTest, CullingSkipsAnObjectBehindTheCamera) {
  GLWorld g;
  ASSERT_NE(g.rs, nullptr);
  g.AddCamera();
  Material* m = g.AddMaterial("Unlit", Color::green);
  g.AddQuad({0, 0, 5}, 1.0f, m);
  g.AddQuad({0, 0, -5}, 1.0f, m);
  g.Frame();
  EXPECT_EQ(g.rs->stats().renderersVisible, 1);
  EXPECT_EQ(g.rs->stats().renderersCulled, 1);
  EXPECT_EQ(g.rs->stats().drawCalls, 1);
}

// The colours are chosen so that order shows: drawn the wrong way round, red over blue would give
// (0.5, 0, 0.25), or (128, 0, 64), instead of the value expected below.
TEST(RenderSystemTest, TransparentDrawsSortBackToFront) {
  GLWorld g;
  ASSERT_NE(g.rs, nullptr);
  g.AddCamera();
  // Registered near first: drawn in registration order, the far one would land on top.
  g.AddQuad({0, 0, 3}, 2.0f, g.AddMaterial("Unlit/Transparent", Color(0, 0, 1, 0.5f)));
  g.AddQuad({0, 0, 5}, 2.0f, g.AddMaterial("Unlit/Transparent", Color(1, 0, 0, 0.5f)));
  g.Frame();
  // blue over (red over black): (0.25, 0, 0.5)
  EXPECT_TRUE(ColorNear(g.Pixel(32, 32), Color32(64, 0, 128)));
}

TEST(RenderSystemTest, LitShaderAppliesTintColourAddEmissionAndTheSun) {
  struct Case {
    const char* name;
    Color ambient;
    Color tint, add, emission;
    bool emissionKeyword;
    float lightIntensity;  // 0: no light
    float lightAngle;      // degrees between the light and the quad's normal
    Color expected;
  };
  // The sun rows scale the light colour (1, 0.5, 0) by intensity and the cosine of the angle: at
  // 60 degrees 0.8 × 0.5 = 0.4, giving (0.4, 0.2, 0). At 180 degrees the cosine is negative and
  // must count as zero, leaving the ambient 0.1. In the add row, red is 0.2 + 0.3 = 0.5.
  const Case cases[] = {
      {"tint", Color::white, Color(0.5f, 0.5f, 1), Color::clear, Color::black, false, 0, 0, Color(0.5f, 0.5f, 1)},
      {"colour add", Color::white, Color(0.2f, 0.2f, 0.2f), Color(0.3f, 0, 0, 0), Color::black, false, 0, 0,
       Color(0.5f, 0.2f, 0.2f)},
      {"emission needs its keyword", Color::black, Color::white, Color::clear, Color(0, 1, 0), false, 0, 0,
       Color::black},
      {"emission", Color::black, Color::white, Color::clear, Color(0, 0.6f, 0), true, 0, 0, Color(0, 0.6f, 0)},
      {"sun head on", Color::black, Color::white, Color::clear, Color::black, false, 0.8f, 0, Color(0.8f, 0.4f, 0)},
      {"sun at 60 degrees", Color::black, Color::white, Color::clear, Color::black, false, 0.8f, 60,
       Color(0.4f, 0.2f, 0)},
      {"sun from behind", Color(0.1f, 0.1f, 0.1f), Color::white, Color::clear, Color::black, false, 1, 180,
       Color(0.1f, 0.1f, 0.1f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each row keeps one row's sun or material keyword from affecting the next.
    GLWorld g;
    ASSERT_NE(g.rs, nullptr);
    g.AddCamera();
    RenderSettings& rs = RenderSettings::Of(g.world);
    rs.fog = false;
    rs.ambientSkyColor = rs.ambientEquatorColor = rs.ambientGroundColor = c.ambient;
    Material* m = g.AddMaterial("Lit", c.tint);
    m->SetColor("_ColorAdd", c.add);
    m->SetColor("_EmissionColor", c.emission);
    if (c.emissionKeyword) m->EnableKeyword("_EMISSION");
    g.AddQuad({0, 0, 3}, 2.0f, m);
    if (c.lightIntensity > 0) {
      GameObject* sun = GameObject::Create("Sun");
      // Shining along +Z hits the quad (which faces -Z) head on; yaw turns it away.
      sun->transform().set_rotation(Quat::Euler(0, c.lightAngle, 0));
      auto* l = sun->AddComponent<Light>();
      l->color = Color(1, 0.5f, 0);
      l->intensity = c.lightIntensity;
    }
    g.Frame();
    EXPECT_TRUE(ColorNear(g.Pixel(32, 32), C32(c.expected)));
  }
}

TEST(RenderSystemTest, GroundBlendsItsThreeSetsByVertexColour) {
  GLWorld g(96, 32);
  ASSERT_NE(g.rs, nullptr);
  g.AddCamera();
  WhiteAmbientNoFog(g.world);
  Material* m = g.AddMaterial("Ground");
  m->SetColor("_GoodColor", Color(1, 0.5f, 0));
  m->SetColor("_NormColor", Color(0, 0.5f, 1));
  m->SetColor("_BadColor", Color(0.5f, 0, 0.5f));
  // A texture set under the albedo name is what the good set samples.
  Texture2D* green = g.assets().Add(Texture2D::Solid(Color(0, 1, 0)));
  // Good colour (1, 0.5, 0) times this green leaves (0, 0.5, 0), hence 128 in green alone. The
  // other two sets get no texture and must show their colours unchanged.
  m->SetTexture("_GoodAlbedo", green);
  // At z = 3 the view is 3.46 high and 10.4 wide: three 3-wide quads side by side.
  g.AddQuad({-3.4f, 0, 3}, 3.0f, m, Color::red);
  g.AddQuad({0, 0, 3}, 3.0f, m, Color::green);
  g.AddQuad({3.4f, 0, 3}, 3.0f, m, Color::blue);
  g.Frame();
  EXPECT_TRUE(ColorNear(g.Pixel(16, 16), Color32(0, 128, 0)));    // good × albedo
  EXPECT_TRUE(ColorNear(g.Pixel(48, 16), Color32(0, 128, 255)));  // normal
  EXPECT_TRUE(ColorNear(g.Pixel(80, 16), Color32(128, 0, 128)));  // bad
}

TEST(RenderSystemTest, ChangedMeshReachesTheGpu) {
  GLWorld g;
  ASSERT_NE(g.rs, nullptr);
  g.AddCamera();
  WhiteAmbientNoFog(g.world);
  MeshRenderer* r = g.AddQuad({0, 0, 3}, 2.0f, g.AddMaterial("Unlit"), Color::red);
  // This first frame puts the red mesh on the GPU. Without it the later frame would be a first
  // upload and would prove nothing about refreshing an existing copy.
  g.Frame();
  EXPECT_TRUE(ColorNear(g.Pixel(32, 32), Color32(255, 0, 0)));
  Mesh* mesh = r->mesh();
  mesh->colors.assign(mesh->vertices.size(), Color::green);
  // Editing the arrays directly does not announce itself; the renderer uploads again when the
  // mesh's version changes, so this call must follow the edit.
  mesh->MarkChanged();
  g.Frame();
  EXPECT_TRUE(ColorNear(g.Pixel(32, 32), Color32(0, 255, 0)));
}

TEST(RenderSystemTest, OverlaysDrawTheCanvasOverTheSceneWithClipping) {
  GLWorld g;
  ASSERT_NE(g.rs, nullptr);
  g.AddCamera();
  Texture2D* halfAlpha = nullptr;
  {
    const uint8_t a[4] = {128, 128, 128, 128};
    halfAlpha = g.assets().Add(Texture2D::FromAlpha(2, 2, a));
  }
  std::vector<int> order;
  // Registered first but with the higher order, so the expected {1, 2} can come only from sorting
  // by order, not from registration.
  g.rs->AddOverlay([&] { order.push_back(2); }, 20);
  int token = g.rs->AddOverlay(
      [&] {
        order.push_back(1);
        DrawList dl;
        dl.AddRect(Rect(0, 0, 32, 32), Color32(0, 255, 0, 255));
        // Lets x from 32 up to 48 through. The blue rect spans 32 to 64, so pixel 40 is blue and
        // pixel 56 stays black.
        dl.PushClipRect(Rect(32, 0, 16, 32));
        dl.AddRect(Rect(32, 0, 32, 32), Color32(0, 0, 255, 255));
        // Must come before the textured rect, which covers the full width: pixel (20, 50) lies
        // outside the clip rect and would stay black.
        dl.PopClipRect();
        dl.SetTexture(halfAlpha);
        dl.AddRect(Rect(0, 32, 64, 32), Color32(255, 255, 255, 255));
        g.rs->ui().Draw(dl);
      },
      10);
  g.Frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_TRUE(ColorNear(g.Pixel(10, 10), Color32(0, 255, 0)));
  EXPECT_TRUE(ColorNear(g.Pixel(40, 10), Color32(0, 0, 255)));
  EXPECT_TRUE(ColorNear(g.Pixel(56, 10), Color32(0, 0, 0)));  // clipped away
  EXPECT_TRUE(ColorNear(g.Pixel(20, 50), Color32(128, 128, 128)));
  g.rs->RemoveOverlay(token);
  order.clear();
  g.Frame();
  EXPECT_EQ(order, (std::vector<int>{2}));
  EXPECT_TRUE(ColorNear(g.Pixel(10, 10), Color32(0, 0, 0)));
}

TEST(RenderSystemTest, ScreenshotWritesAPngOfTheTargetSizeTopRowFirst) {
  GLWorld g(40, 24);
  ASSERT_NE(g.rs, nullptr);
  Camera* cam = g.AddCamera();
  cam->backgroundColor = Color::red;
  // Green over the upper half of the view only.
  g.AddQuad({0, 2.5f, 3}, 4.9f, g.AddMaterial("Unlit", Color::green));
  g.Frame();
  testing::TempDir tmp;
  std::string path = tmp.str() + "/shot.png";
  ASSERT_TRUE(Screenshot::Capture(g.world, path));
  int w = 0, h = 0, n = 0;
  // The 4 makes stb_image return four channels whatever the file holds, which the stride of 4 in
  // the lookup below relies on; n receives the file's own count.
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 24);
  auto at = [&](int x, int y) {
    return Color32(px[(y * w + x) * 4], px[(y * w + x) * 4 + 1], px[(y * w + x) * 4 + 2]);
  };
  // ReadPixels delivers the bottom row first while a PNG starts at the top, so rows written
  // unflipped would show red here and green below.
  EXPECT_TRUE(ColorNear(at(20, 1), Color32(0, 255, 0)));      // top row of the file
  EXPECT_TRUE(ColorNear(at(20, h - 2), Color32(255, 0, 0)));  // bottom row
  stbi_image_free(px);
}

TEST(RenderSystemTest, HeadlessWorldDrawsNothingAndScreenshotSaysSo) {
  World world;  // headless
  // A headless world still gets a non-null system, and ui() can be called on it, but reports
  // itself inactive.
  RenderSystem* rs = RenderSystem::Create(world, RenderConfig{});
  ASSERT_NE(rs, nullptr);
  EXPECT_FALSE(rs->hasContext());
  EXPECT_FALSE(rs->ui().active());
  testing::TempDir tmp;
  LogCapture logs;
  EXPECT_FALSE(Screenshot::Capture(world, tmp.str() + "/x.png"));
  EXPECT_TRUE(logs.Contains("headless"));
}

TEST(RenderSystemTest, WithoutADisplayAWindowIsRefusedWithAHintToUseHeadless) {
  // Copied into a string because the pointer from getenv may not outlive the unsetenv below. The
  // driver is put back at the end for tests that run later in the same process.
  std::string saved = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  {
    World world(WorldConfig{.headless = false});
    LogCapture logs;
    // The fourth value is offscreen; it has to be false for Create to try a visible window. The
    // world is non-headless for the same reason.
    EXPECT_EQ(RenderSystem::Create(world, RenderConfig{64, 64, "t", false, false}), nullptr);
    EXPECT_TRUE(logs.Contains("--headless"));
  }
  if (!saved.empty()) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
}

// A many-part mesh (a level's fused ground) is culled part by part: parts out of view cost no
// draw, the one in view still draws.
TEST(RenderSystem, ManyPartMeshIsCulledPerSubmesh) {
  testing::GLWorld gl(32, 32);
  ASSERT_NE(gl.rs, nullptr);
  gl.AddCamera();
  Material* red = gl.AddMaterial("Unlit", Color::red);
  std::unique_ptr<Mesh> quad = MeshKit::Quad(2.0f, 2.0f);
  std::vector<CombineInstance> parts;
  // In view, far right, far left, behind the camera.
  for (Vector3 at : {Vector3(0, 0, 5), Vector3(40, 0, 5), Vector3(-40, 0, 5), Vector3(0, 0, -20)})
    parts.push_back({quad.get(), 0, glm::translate(Matrix4x4(1.0f), at)});
  Mesh* fused = gl.assets().Add(std::make_unique<Mesh>("Fused"));
  // The fused bounds reach from x -41 to 41 and from behind the camera to in front of it, so the
  // renderer as a whole counts as in view and only the per-part test can drop the other three
  // quads.
  fused->CombineMeshes(parts);
  GameObject* go = GameObject::Create("Ground");
  go->AddComponent<MeshFilter>()->sharedMesh = fused;
  // One material slot for each of the four parts.
  go->AddComponent<MeshRenderer>()->sharedMaterials.assign(4, ObjectRef<Material>(red));
  gl.Frame();
  EXPECT_EQ(gl.rs->stats().submeshesCulled, 3);
  EXPECT_EQ(gl.rs->stats().drawCalls, 1);
  EXPECT_TRUE(testing::ColorNear(gl.Pixel(16, 16), Color32(255, 0, 0, 255)));
}

}  // namespace
}  // namespace eng
