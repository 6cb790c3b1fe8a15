/*
 * Builds the track's low-poly models from coloured primitive shapes and stores them, with a
 * handful of materials, in the current world's resources. RegisterTrackArt does it all in one
 * pass: a per-world flag stops a repeat, the materials go in first, then the models are put
 * together from placed parts and handed over by name. TrackArtMesh checks the same flag before its
 * lookup, so registration has to come first.
 */
#include "track/sections/track_art.h"

#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/mesh/mesh.h"
#include "engine/mesh/mesh_assembly.h"
#include "engine/mesh/mesh_kit.h"
#include "engine/render/material.h"
#include "engine/serial/resources.h"

using eng::Color;
using eng::Mesh;
using eng::MeshKit;
using eng::Vector3;

namespace {

// Per world: whether its resources hold the art already.
struct TrackArtState {
  bool registered = false;
};

// One set of colours for all the models, parsed from hex once per registration, so changing a
// shade here changes it on each model that uses it.
struct Palette {
  Color bark = MeshAssembly::Hex("#6B4A2F"), pine = MeshAssembly::Hex("#2F6B45"),
        pineLight = MeshAssembly::Hex("#3F8A57"), leaf = MeshAssembly::Hex("#5FA052");
  Color stone = MeshAssembly::Hex("#8A8F96"), stoneDark = MeshAssembly::Hex("#6C7178"),
        wood = MeshAssembly::Hex("#A8784A"), red = MeshAssembly::Hex("#D8433B");
  Color white = MeshAssembly::Hex("#F2F4F7"), dark = MeshAssembly::Hex("#2A2D33"), water = MeshAssembly::Hex("#2E7FB8"),
        gold = MeshAssembly::Hex("#F4C430");
  Color boost = MeshAssembly::Hex("#38D1E8"), arrow = MeshAssembly::Hex("#FFD23F"), fuel = MeshAssembly::Hex("#E0462F"),
        cone = MeshAssembly::Hex("#F28C28");
  Color platform = MeshAssembly::Hex("#5C6BC0"), snow = MeshAssembly::Hex("#E6EDF3");
};

// Ownership moves to the resource store here, so later access goes through the name, as
// TrackArtMesh does.
void Add(const std::string& name, std::unique_ptr<Mesh> mesh) {
  eng::Resources::Add("art/meshes/" + name, std::move(mesh));
}

void AddMaterial(const std::string& name, const char* shader, const Color& tint) {
  auto m = std::make_unique<eng::Material>(shader, name);
  m->set_color(tint);
  eng::Resources::Add("art/materials/" + name, std::move(m));
}

}  // namespace

void RegisterTrackArt() {
  TrackArtState& state = eng::World::Get().Service<TrackArtState>();
  if (state.registered) return;
  // Set before anything is added, so a second call in this world returns above and no name is
  // registered twice.
  state.registered = true;
  const Palette c;
  AddMaterial("vertex_lit", "Lit", Color(1, 1, 1, 1));
  AddMaterial("piste", "Lit", Color(1, 1, 1, 1));
  AddMaterial("border", "Lit", Color(0.78f, 0.8f, 0.84f, 1));
  AddMaterial("water", "Lit", Color(1, 1, 1, 1));
  {
    // Coins shine mostly by their own gold and only a quarter by the theme's light, so they read
    // the same gold under a noon sun and a night sky.
    auto m = std::make_unique<eng::Material>("Lit", "pickup_glow");
    m->set_color(Color(0.25f, 0.25f, 0.25f, 1));
    // The keyword switches emission on in the shader; the colour set next is what then glows.
    m->EnableKeyword("_EMISSION");
    m->SetColor("_EmissionColor", Color(0.72f, 0.56f, 0.12f, 1));
    eng::Resources::Add("art/materials/pickup_glow", std::move(m));
  }

  {
    MeshAssembly p;
    // Parts are placed by their centres: a trunk 1.6 tall sits at 0.8 so that its foot is at y =
    // 0. The cones span 1.3 to 3.9, 2.8 to 5.0 and 4.5 to 5.5, each overlapping the part below so
    // no gap shows.
    p.Add(MeshKit::Cylinder(0.25f, 1.6f, 6, c.bark), {0, 0.8f, 0});
    p.Add(MeshKit::Cone(1.6f, 2.6f, 7, c.pine), {0, 2.6f, 0});
    p.Add(MeshKit::Cone(1.2f, 2.2f, 7, c.pineLight), {0, 3.9f, 0});
    p.Add(MeshKit::Cone(0.55f, 1.0f, 7, c.snow), {0, 5.0f, 0});
    Add("tree_pine", p.Build("tree_pine"));
  }
  {
    MeshAssembly p;
    p.Add(MeshKit::Cylinder(0.22f, 1.8f, 6, c.bark), {0, 0.9f, 0});
    // Squashed to 0.85 of its height, the crown reaches down to about 1.5, which hides the trunk's
    // top at 1.8.
    p.Add(MeshKit::Sphere(1.3f, 7, 5, c.leaf), {0, 2.6f, 0}, {0, 0, 0}, {1, 0.85f, 1});
    Add("tree_round", p.Build("tree_round"));
  }
  Add("rock", MeshKit::RoundedRock(1.0f, 7, 0.3f, 1, c.stone));
  // The lambda is called on the spot, which keeps its assembly local and passes the finished mesh
  // straight to Add.
  Add("rock_flat", [&] {
    MeshAssembly p;
    p.Add(MeshKit::RoundedRock(1.0f, 3, 0.35f, 1, c.stoneDark), {0, 0.2f, 0}, {}, {1.6f, 0.6f, 1.2f});
    return p.Build("rock_flat");
  }());
  {
    MeshAssembly p;
    p.Add(MeshKit::Cylinder(0.06f, 3.0f, 5, c.dark), {0, 1.5f, 0});
    // The cloth runs from z = 0 to 1.1, so it starts inside the pole, and its top at 2.95 stays
    // just under the pole's 3.0.
    p.Add(MeshKit::Box({0.05f, 0.7f, 1.1f}, c.red), {0, 2.6f, 0.55f});
    Add("flag", p.Build("flag"));
  }
  {
    MeshAssembly p;
    // The fence runs along Z. Its rails reach 2.2 each way, slightly past the outer posts at 2.0.
    for (float z : {-2.0f, 0.0f, 2.0f}) p.Add(MeshKit::Box({0.18f, 1.2f, 0.18f}, c.wood), {0, 0.6f, z});
    for (float y : {0.45f, 0.95f}) p.Add(MeshKit::Box({0.1f, 0.16f, 4.4f}, c.wood), {0, y, 0});
    Add("fence", p.Build("fence"));
  }
  Add("water", MeshKit::Plane(6000.0f, 6000.0f, 2, 2, c.water));
  {
    // Finish arch: two posts and a chequered banner, 12 wide. The banner hangs above the race
    // camera's path (5 to 6 over the rider, 10 behind), so the view passes under it.
    MeshAssembly p;
    for (float x : {-6.5f, 6.5f}) p.Add(MeshKit::Box({0.5f, 9.6f, 0.5f}, c.dark), {x, 4.8f, 0});
    // Thirteen tiles of width 1, centred from x = -6 to 6, fill -6.5 to 6.5 and so end inside the
    // posts. An odd sum of column and row is dark, so the first column is white below and dark
    // above.
    for (int i = 0; i < 13; ++i)
      for (int row = 0; row < 2; ++row)
        p.Add(MeshKit::Box({1.0f, 0.6f, 0.3f}, (i + row) % 2 ? c.dark : c.white),
              MeshAssembly::Placement({-6.0f + static_cast<float>(i), 8.4f + 0.6f * static_cast<float>(row), 0}));
    Add("finish_arch", p.Build("finish_arch"));
  }
  {
    // Start gate: its banner above the race camera's path too.
    MeshAssembly p;
    for (float x : {-6.5f, 6.5f}) p.Add(MeshKit::Box({0.5f, 8.6f, 0.5f}, c.red), {x, 4.3f, 0});
    // Width 13.5 ends flush with the posts' outer faces (6.5 + 0.25 each way), and the top, 8.2 +
    // 0.4, is level with the posts' 8.6.
    p.Add(MeshKit::Box({13.5f, 0.8f, 0.3f}, c.red), {0, 8.2f, 0});
    Add("start_gate", p.Build("start_gate"));
  }
  // Track objects' stand-in looks, until the track objects bring their own.
  Add("coin", [&] {
    MeshAssembly p;
    // The quarter turn about Z stands the disc on its edge; with radius 0.5 at height 0.7 it
    // floats 0.2 above the ground.
    p.Add(MeshKit::Cylinder(0.5f, 0.12f, 10, c.gold), {0, 0.7f, 0}, {0, 0, 90});
    return p.Build("coin");
  }());
  Add("boost_pad", MeshKit::Chevron(3.0f, 2.0f, 0.12f, c.boost));
  Add("arrow", [&] {
    MeshAssembly p;
    p.Add(MeshKit::Chevron(1.6f, 1.2f, 0.2f, c.arrow), {0, 1.5f, 0}, {-90, 0, 0});
    return p.Build("arrow");
  }());
  Add("fuel_can", [&] {
    MeshAssembly p;
    p.Add(MeshKit::Box({0.7f, 0.9f, 0.35f}, c.fuel), {0, 0.9f, 0});
    // The cap's centre at 1.45 rests its underside on the body's top: 0.9 + 0.45 = 1.35.
    p.Add(MeshKit::Cylinder(0.08f, 0.2f, 6, c.dark), {0.2f, 1.45f, 0});
    return p.Build("fuel_can");
  }());
  Add("cone", [&] {
    MeshAssembly p;
    p.Add(MeshKit::Cone(0.4f, 1.0f, 8, c.cone), {0, 0.5f, 0});
    p.Add(MeshKit::Box({0.9f, 0.08f, 0.9f}, c.dark), {0, 0.04f, 0});
    return p.Build("cone");
  }());
  Add("crate", [&] {
    MeshAssembly p;
    p.Add(MeshKit::Box({1.2f, 1.2f, 1.2f}, c.wood), {0, 0.6f, 0});
    return p.Build("crate");
  }());
  // Unlike the crate, this box is not lifted: it stays centred on its origin, with 0.3 above and
  // 0.3 below.
  Add("platform", MeshKit::Box({6.0f, 0.6f, 8.0f}, c.platform));
}

eng::Mesh* TrackArtMesh(const std::string& name) {
  if (!eng::World::Get().Service<TrackArtState>().registered) return nullptr;
  // The cast gives null when the object stored under that name is not a mesh.
  return dynamic_cast<eng::Mesh*>(eng::Resources::Store().LoadObject("art/meshes/" + name));
}
