// bench-deps: engine_render engine_render_demo
// Rendering figures, all under SDL's offscreen driver into a framebuffer object (Mesa's
// llvmpipe here): the CPU cost of submitting a heavy frame, and the demo's frame rate.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/mesh/mesh.h"
#include "engine/mesh/mesh_kit.h"
#include "engine/render/camera.h"
#include "engine/render/demo/demo_scene_3d.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/texture2d.h"

namespace eng {
namespace {

std::unique_ptr<World> MakeWorld(int w, int h, RenderSystem*& rs) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto world = std::make_unique<World>(WorldConfig{.headless = false});
  rs = RenderSystem::Create(*world, RenderConfig{w, h, "bench", true, false});
  return world;
}

// 625 rocks of 320 triangles (200 000 in all) in 50 materials, all in view, fogged, lit, under
// a gradient sky.
void BuildHeavyScene(World& world) {
  auto& assets = world.Service<RenderAssets>();
  RenderSettings& rs = RenderSettings::Of(world);
  rs.fog = true;
  rs.fogColor = Color(0.7f, 0.8f, 0.9f);
  rs.fogStartDistance = 20;
  rs.fogEndDistance = 150;
  rs.skybox = assets.Add(std::make_unique<Material>("Skybox/Gradient"));
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().set_rotation(Quat::Euler(50, -30, 0));
  sun->AddComponent<Light>();

  Texture2D* checker = assets.Add(Texture2D::Checker(64, 8, Color::white, Color(0.8f, 0.8f, 0.8f)));
  std::vector<Material*> mats;
  for (int i = 0; i < 50; ++i) {
    std::string name = "M";
    name += std::to_string(i);
    auto* m = assets.Add(std::make_unique<Material>(i % 5 == 4 ? "Unlit" : "Lit", name));
    m->set_color(Color::HSVToRGB(static_cast<float>(i) / 50.0f, 0.6f, 0.9f));
    if (i % 2) m->set_mainTexture(checker);
    mats.push_back(m);
  }
  std::vector<Mesh*> rocks;
  for (uint32_t s = 0; s < 8; ++s) rocks.push_back(assets.Add(MeshKit::RoundedRock(0.8f, s + 1, 0.3f, 2)));
  // 25 layers from 10 to 130 m, each a 5 × 5 grid filling most of the portrait view.
  const float tanV = std::tan(30.0f * 3.14159265f / 180.0f), tanH = tanV * 540.0f / 960.0f;
  int n = 0;
  for (int layer = 0; layer < 25; ++layer) {
    float d = 10.0f + static_cast<float>(layer) * 5.0f;
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 5; ++i, ++n) {
        float fx = (static_cast<float>(i) / 4.0f - 0.5f) * 1.4f, fy = (static_cast<float>(j) / 4.0f - 0.5f) * 1.4f;
        GameObject* go = GameObject::Create("Rock");
        go->transform().set_position(Vector3(fx * d * tanH, fy * d * tanV, d));
        go->AddComponent<MeshFilter>()->sharedMesh = rocks[static_cast<size_t>(n) % rocks.size()];
        go->AddComponent<MeshRenderer>()->sharedMaterials = {mats[static_cast<size_t>(n * 7) % mats.size()]};
      }
  }
  GameObject* cam = GameObject::Create("Camera");
  cam->set_tag("MainCamera");
  cam->AddComponent<Camera>()->farClipPlane = 200;
}

// CPU time of the render thread for one frame's submission; the GPU (llvmpipe's own threads)
// is waited for outside the timed region.
void BM_RenderFrame_200k(benchmark::State& state) {
  RenderSystem* rs = nullptr;
  auto world = MakeWorld(540, 960, rs);
  if (!rs || !rs->hasContext()) {
    state.SkipWithError("no GL context");
    return;
  }
  BuildHeavyScene(*world);
  for (int i = 0; i < 5; ++i) world->Tick(1.0f / 60.0f);  // uploads and first-use costs
  for (auto _ : state) {
    rs->RenderFrame(false);
    state.PauseTiming();
    rs->ReadPixel(0, 0);  // waits for the frame to finish
    state.ResumeTiming();
  }
  state.counters["triangles"] = static_cast<double>(rs->stats().triangles);
  state.counters["drawCalls"] = rs->stats().drawCalls;
}
BENCHMARK(BM_RenderFrame_200k)->Unit(benchmark::kMillisecond);

// The same frame through to finished pixels: submission plus software rasterisation.
void BM_RenderFrame_200k_Finished(benchmark::State& state) {
  RenderSystem* rs = nullptr;
  auto world = MakeWorld(540, 960, rs);
  if (!rs || !rs->hasContext()) {
    state.SkipWithError("no GL context");
    return;
  }
  BuildHeavyScene(*world);
  for (int i = 0; i < 5; ++i) world->Tick(1.0f / 60.0f);
  for (auto _ : state) {
    rs->RenderFrame(false);
    rs->ReadPixel(0, 0);
  }
}
BENCHMARK(BM_RenderFrame_200k_Finished)->Unit(benchmark::kMillisecond)->UseRealTime();

// Whole demo frames (logic, particles, trails, rendering, finished pixels) at phone sizes.
void BM_DemoFrame(benchmark::State& state) {
  RenderSystem* rs = nullptr;
  auto world = MakeWorld(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), rs);
  if (!rs || !rs->hasContext()) {
    state.SkipWithError("no GL context");
    return;
  }
  BuildDemoScene3D(*world);
  for (int i = 0; i < 30; ++i) world->Tick(1.0f / 60.0f);
  auto start = std::chrono::steady_clock::now();
  int64_t frames = 0;
  for (auto _ : state) {
    world->Tick(1.0f / 60.0f);
    rs->ReadPixel(0, 0);
    ++frames;
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["fps"] = seconds > 0 ? static_cast<double>(frames) / seconds : 0.0;
  state.counters["triangles"] = static_cast<double>(rs->stats().triangles);
}
BENCHMARK(BM_DemoFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

// A level's ground: 120 sections of 2 000 triangles down the slope, 24 m apart, seen from the
// start with a 200 m far plane (about ten sections in view). Arg 0 fuses them into one object
// with a submesh per section, as the level builder does; arg 1 keeps one object per section.
void BM_GroundFrame(benchmark::State& state) {
  RenderSystem* rs = nullptr;
  auto world = MakeWorld(540, 960, rs);
  if (!rs || !rs->hasContext()) {
    state.SkipWithError("no GL context");
    return;
  }
  auto& assets = world->Service<RenderAssets>();
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().set_rotation(Quat::Euler(50, -30, 0));
  sun->AddComponent<Light>();
  auto* mat = assets.Add(std::make_unique<Material>("Lit", "Ground"));
  // One section: a 20 × 24 m grid of 20 × 50 quads, sloping down along +Z.
  auto section = std::make_unique<Mesh>("Section");
  const int nx = 20, nz = 50;
  for (int z = 0; z <= nz; ++z)
    for (int x = 0; x <= nx; ++x) {
      float fz = static_cast<float>(z) * 24.0f / nz;
      section->vertices.emplace_back(static_cast<float>(x) - 10.0f, -0.3f * fz, fz);
      section->normals.emplace_back(0.0f, 1.0f, 0.0f);
    }
  std::vector<uint32_t> tris;
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) {
      uint32_t a = static_cast<uint32_t>(z * (nx + 1) + x), b = a + 1, c = a + nx + 1, d = c + 1;
      tris.insert(tris.end(), {a, c, b, b, c, d});
    }
  section->SetTriangles(std::move(tris), 0);
  section->RecalculateBounds();
  const int sections = 120;
  std::vector<CombineInstance> parts;
  for (int i = 0; i < sections; ++i)
    parts.push_back({section.get(), 0, glm::translate(Matrix4x4(1.0f), Vector3(0.0f, -7.2f * i, 24.0f * i))});
  if (state.range(0) == 0) {
    Mesh* fused = assets.Add(std::make_unique<Mesh>("Ground"));
    fused->CombineMeshes(parts);
    GameObject* go = GameObject::Create("Ground");
    go->AddComponent<MeshFilter>()->sharedMesh = fused;
    go->AddComponent<MeshRenderer>()->sharedMaterials.assign(static_cast<size_t>(sections), ObjectRef<Material>(mat));
  } else {
    for (auto& part : parts) {
      Mesh* m = assets.Add(std::make_unique<Mesh>("Section"));
      m->CombineMeshes({part});
      GameObject* go = GameObject::Create("Section");
      go->AddComponent<MeshFilter>()->sharedMesh = m;
      go->AddComponent<MeshRenderer>()->sharedMaterials = {mat};
    }
  }
  GameObject* cam = GameObject::Create("Camera");
  cam->set_tag("MainCamera");
  cam->transform().SetPositionAndRotation(Vector3(0.0f, 4.0f, -6.0f), Quat::Euler(20.0f, 0.0f, 0.0f));
  cam->AddComponent<Camera>()->farClipPlane = 200;
  for (int i = 0; i < 5; ++i) world->Tick(1.0f / 60.0f);
  for (auto _ : state) {
    rs->RenderFrame(false);
    rs->ReadPixel(0, 0);
  }
  state.counters["triangles"] = static_cast<double>(rs->stats().triangles);
  state.counters["drawCalls"] = rs->stats().drawCalls;
}
BENCHMARK(BM_GroundFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace eng

BENCHMARK_MAIN();
