/*
 * Builds a World that has a RenderSystem, so a test can place a camera and quads, draw with
 * Frame() and check the outcome with Pixel() and ColorNear. Materials and meshes are handed over
 * to the world's RenderAssets, so the raw pointers that the Add methods return are not the test's
 * to delete. Call Frame() after changing the scene and before Pixel(), which reads back what was
 * drawn.
 */
#pragma once
// Test support: a world that really draws, offscreen (SDL's offscreen driver, Mesa's software
// rasteriser, a framebuffer object), plus helpers to place simple objects and read pixels.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/mesh/mesh.h"
#include "engine/mesh/mesh_kit.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"

namespace eng::testing {

struct GLWorld {
  World world;
  RenderSystem* rs = nullptr;

  explicit GLWorld(int width = 64, int height = 64, bool gles = false) : world(WorldConfig{.headless = false}) {
    // SDL picks its video driver when video starts, so the variable has to be set before
    // RenderSystem::Create. A driver already chosen in the environment is kept.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RenderConfig config{width, height, "test", true, false};
    config.gles = gles;
    rs = RenderSystem::Create(world, config);
  }

  RenderAssets& assets() { return world.Service<RenderAssets>(); }

  Camera* AddCamera(const Vector3& position = Vector3(0.0f), const Quaternion& rotation = Quaternion(1, 0, 0, 0)) {
    GameObject* go = GameObject::Create("Camera");
    go->set_tag("MainCamera");
    go->transform().SetPositionAndRotation(position, rotation);
    auto* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black;
    cam->farClipPlane = 100.0f;
    return cam;
  }

  Material* AddMaterial(const std::string& shader, const Color& color = Color::white) {
    Material* m = assets().Add(std::make_unique<Material>(shader));
    // Not every shader declares _Color: the particle ones have _TintColor instead, and for them
    // the colour argument is ignored.
    if (m->HasProperty("_Color")) m->set_color(color);
    return m;
  }

  // A quad facing the default camera (which looks along +Z) at the given centre.
  MeshRenderer* AddQuad(const Vector3& centre, float size, Material* m, std::optional<Color> vertexColor = {}) {
    Mesh* mesh = assets().Add(MeshKit::Quad(size, size, vertexColor));
    GameObject* go = GameObject::Create("Quad");
    go->transform().set_position(centre);
    go->AddComponent<MeshFilter>()->sharedMesh = mesh;
    auto* r = go->AddComponent<MeshRenderer>();
    r->sharedMaterials = {m};
    return r;
  }

  void Frame() { world.Tick(1.0f / 60.0f); }
  Color32 Pixel(int x, int y) { return rs->ReadPixel(x, y); }
};

// Compares r, g and b separately and ignores alpha. With the default tolerance of 3, a red of 252
// matches a wanted 255 and 251 does not.
inline ::testing::AssertionResult ColorNear(const Color32& got, const Color32& want, int tolerance = 3) {
  auto d = [](int a, int b) { return a > b ? a - b : b - a; };
  if (d(got.r, want.r) <= tolerance && d(got.g, want.g) <= tolerance && d(got.b, want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                       << ") want (" << int(want.r) << ", " << int(want.g) << ", " << int(want.b)
                                       << ") within " << tolerance;
}

}  // namespace eng::testing
