#include "race/yields/yields_art.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/mesh/mesh.h"
#include "engine/mesh/mesh_assembly.h"
#include "engine/mesh/mesh_kit.h"
#include "engine/render/material.h"
#include "engine/render/texture2d.h"
#include "engine/serial/resources.h"
#include "track/sections/track_art.h"

using eng::Color;
using eng::Mesh;
using eng::MeshKit;
using eng::Vector3;

namespace {

struct YieldsArtState {
  bool registered = false;
};

void Add(const char* name, const MeshAssembly& parts) {
  eng::Resources::Add(std::string("art/meshes/yields/") + name, parts.Build(name));
}

// A strip of squares across the piste, lying on the ground, `depth` long along z.
MeshAssembly Checkers(float width, float depth, int squares, const Color& a, const Color& b) {
  MeshAssembly p;
  const float side = width / static_cast<float>(squares);
  const int rows = std::max(1, static_cast<int>(depth / side + 0.5f));
  for (int i = 0; i < squares; ++i)
    for (int r = 0; r < rows; ++r)
      p.Add(MeshKit::Box({side, 0.04f, depth / static_cast<float>(rows)}, (i + r) % 2 ? a : b),
            MeshAssembly::Placement({-width / 2 + side * (static_cast<float>(i) + 0.5f), 0.02f,
                                     -depth / 2 + depth / static_cast<float>(rows) * (static_cast<float>(r) + 0.5f)}));
  return p;
}

}  // namespace

void RegisterYieldsArt() {
  RegisterTrackArt();
  YieldsArtState& state = eng::World::Get().Service<YieldsArtState>();
  if (state.registered) return;
  state.registered = true;
  const Color dark = MeshAssembly::Hex("#2A2D33"), white = MeshAssembly::Hex("#F2F4F7"),
              gold = MeshAssembly::Hex("#F4C430"), green = MeshAssembly::Hex("#3DBE6B");
  const Color pink = MeshAssembly::Hex("#E8477E"), violet = MeshAssembly::Hex("#8E5CE0"),
              cyan = MeshAssembly::Hex("#38C6E8"), wood = MeshAssembly::Hex("#A8784A");

  // The line the finish arch stands on: 14 wide, covering piste and borders.
  Add("finish_line", Checkers(14.0f, 1.2f, 14, dark, white));
  // The best distance: a line across the track and a flag on a pole left of it.
  {
    MeshAssembly p;
    p.Add(MeshKit::Box({14.0f, 0.05f, 0.35f}, gold), {0, 0.03f, 0});
    for (float x : {-7.0f, 7.0f}) p.Add(MeshKit::Cone(0.25f, 0.6f, 6, gold), {x, 0.3f, 0});
    Add("best_line", p);
  }
  {
    MeshAssembly p;
    p.Add(MeshKit::Cylinder(0.07f, 3.2f, 6, dark), {0, 1.6f, 0});
    p.Add(MeshKit::Box({0.05f, 0.8f, 1.3f}, green), {0, 2.75f, -0.65f});
    p.Add(MeshKit::Sphere(0.12f, 8, 6, gold), {0, 3.25f, 0});
    Add("best_flag", p);
  }
  // Targets. Each is drawn around its trigger volume's centre (the template's origin).
  {
    // A banner hung across the air: a board in a frame, reached with a jump.
    MeshAssembly p;
    p.Add(MeshKit::Box({3.0f, 1.1f, 0.12f}, pink), {0, 0, 0});
    for (float y : {-0.6f, 0.6f}) p.Add(MeshKit::Box({3.2f, 0.1f, 0.16f}, white), {0, y, 0});
    for (float x : {-1.6f, 1.6f}) p.Add(MeshKit::Box({0.1f, 1.3f, 0.16f}, white), {x, 0, 0});
    p.Add(MeshKit::Box({0.9f, 0.5f, 0.14f}, gold), {0, 0, 0});
    Add("target_banner", p);
  }
  {
    // A balloon on a string, floating above the piste's border.
    MeshAssembly p;
    p.Add(MeshKit::Sphere(0.8f, 12, 8, violet), {0, 0.15f, 0});
    p.Add(MeshKit::Cone(0.18f, 0.25f, 6, violet), {0, -0.75f, 0}, {180, 0, 0});
    p.Add(MeshKit::Cylinder(0.02f, 1.6f, 4, white), {0, -1.7f, 0});
    Add("target_balloon", p);
  }
  {
    // A small gate beside the racing line: the rider steers through it.
    MeshAssembly p;
    p.Add(MeshKit::Box({2.4f, 1.6f, 0.08f}, cyan), {0, 0, 0});
    Add("target_gate", p);
    MeshAssembly frame;
    for (float x : {-1.35f, 1.35f}) frame.Add(MeshKit::Box({0.2f, 2.6f, 0.2f}, wood), {x, 1.3f, 0});
    frame.Add(MeshKit::Box({2.9f, 0.25f, 0.25f}, gold), {0, 2.6f, 0});
    Add("target_gate_frame", frame);
  }
  auto dot = eng::Texture2D::SoftDot(32);
  auto confetti = std::make_unique<eng::Material>("Particles/Alpha", "confetti");
  confetti->set_mainTexture(dot.get());
  eng::Resources::Add("art/textures/yields/soft_dot", std::move(dot));
  eng::Resources::Add("art/materials/yields/confetti", std::move(confetti));
}
