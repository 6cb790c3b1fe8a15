#include "track/sections/track_art.h"

#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/mesh/mesh.h"
#include "engine/mesh/mesh_kit.h"
#include "engine/render/material.h"
#include "engine/serial/resources.h"

using eng::Color;
using eng::Matrix4x4;
using eng::Mesh;
using eng::MeshKit;
using eng::Vector3;

namespace {

// Per world: whether its resources hold the art already.
struct TrackArtState {
  bool registered = false;
};

Color Hex(const char* hex) { return *Color::FromHex(hex); }

Matrix4x4 At(const Vector3& p, const Vector3& euler = Vector3(0), const Vector3& s = Vector3(1)) {
  return glm::translate(Matrix4x4(1.0f), p) * glm::mat4_cast(eng::Quat::Euler(euler)) * glm::scale(Matrix4x4(1.0f), s);
}

// Fuses parts into one single-submesh mesh; the parts are freed.
std::unique_ptr<Mesh> Fuse(const char* name, std::vector<std::pair<std::unique_ptr<Mesh>, Matrix4x4>> parts) {
  std::vector<eng::CombineInstance> entries;
  for (auto& [m, at] : parts) entries.push_back({m.get(), 0, at});
  auto out = std::make_unique<Mesh>(name);
  out->CombineMeshes(entries, true);
  return out;
}

struct Palette {
  Color bark = Hex("#6B4A2F"), pine = Hex("#2F6B45"), pineLight = Hex("#3F8A57"), leaf = Hex("#5FA052");
  Color stone = Hex("#8A8F96"), stoneDark = Hex("#6C7178"), wood = Hex("#A8784A"), red = Hex("#D8433B");
  Color white = Hex("#F2F4F7"), dark = Hex("#2A2D33"), water = Hex("#2E7FB8"), gold = Hex("#F4C430");
  Color boost = Hex("#38D1E8"), arrow = Hex("#FFD23F"), fuel = Hex("#E0462F"), cone = Hex("#F28C28");
  Color platform = Hex("#5C6BC0"), snow = Hex("#E6EDF3");
};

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
    m->EnableKeyword("_EMISSION");
    m->SetColor("_EmissionColor", Color(0.72f, 0.56f, 0.12f, 1));
    eng::Resources::Add("art/materials/pickup_glow", std::move(m));
  }

  {
    std::vector<std::pair<std::unique_ptr<Mesh>, Matrix4x4>> p;
    p.emplace_back(MeshKit::Cylinder(0.25f, 1.6f, 6, c.bark), At({0, 0.8f, 0}));
    p.emplace_back(MeshKit::Cone(1.6f, 2.6f, 7, c.pine), At({0, 2.6f, 0}));
    p.emplace_back(MeshKit::Cone(1.2f, 2.2f, 7, c.pineLight), At({0, 3.9f, 0}));
    p.emplace_back(MeshKit::Cone(0.55f, 1.0f, 7, c.snow), At({0, 5.0f, 0}));
    Add("tree_pine", Fuse("tree_pine", std::move(p)));
  }
  {
    std::vector<std::pair<std::unique_ptr<Mesh>, Matrix4x4>> p;
    p.emplace_back(MeshKit::Cylinder(0.22f, 1.8f, 6, c.bark), At({0, 0.9f, 0}));
    p.emplace_back(MeshKit::Sphere(1.3f, 7, 5, c.leaf), At({0, 2.6f, 0}, {0, 0, 0}, {1, 0.85f, 1}));
    Add("tree_round", Fuse("tree_round", std::move(p)));
  }
  Add("rock", MeshKit::RoundedRock(1.0f, 7, 0.3f, 1, c.stone));
  Add("rock_flat", Fuse("rock_flat", [&] {
        std::vector<std::pair<std::unique_ptr<Mesh>, Matrix4x4>> p;
        p.emplace_back(MeshKit::RoundedRock(1.0f, 3, 0.35f, 1, c.stoneDark), At({0, 0.2f, 0}, {}, {1.6f, 0.6f, 1.2f}));
        return p;
      }()));
  {
    std::vector<std::pair<std::unique_ptr<Mesh>, Matrix4x4>> p;
    p.emplace_back(MeshKit::Cylinder(0.06f, 3.0f, 5, c.dark), At({0, 1.5f, 0}));
    p.emplace_back(MeshKit::Box({0.05f, 0.7f, 1.1f}, c.red), At({0, 2.6f, 0.55f}));
    Add("flag", Fuse("flag", std::move(p)));
  }
  {
    std::vector<std::pair<std::unique_ptr<Mesh>, Matrix4x4>> p;
    for (float z : {-2.0f, 0.0f, 2.0f}) p.emplace_back(MeshKit::Box({0.18f, 1.2f, 0.18f}, c.wood), At({0, 0.6f, z}));
    for (float y : {0.45f, 0.95f}) p.emplace_back(MeshKit::Box({0.1f, 0.16f, 4.4f}, c.wood), At({0, y, 0}));
    Add("fence", Fuse("fence", std::move(p)));
  }
  Add("water", MeshKit::Plane(6000.0f, 6000.0f, 2, 2, c.water));
  {
    // Finish arch: two posts and a chequered banner, 12 wide. The banner hangs above the race
    // camera's path (5 to 6 over the rider, 10 behind), so the view passes under it.
    std::vector<std::pair<std::unique_ptr<Mesh>, Matrix4x4>> p;
    for (float x : {-6.5f, 6.5f}) p.emplace_back(MeshKit::Box({0.5f, 9.6f, 0.5f}, c.dark), At({x, 4.8f, 0}));
    for (int i = 0; i < 13; ++i)
      for (int row = 0; row < 2; ++row)
        p.emplace_back(MeshKit::Box({1.0f, 0.6f, 0.3f}, (i + row) % 2 ? c.dark : c.white),
                       At({-6.0f + static_cast<float>(i), 8.4f + 0.6f * static_cast<float>(row), 0}));
    Add("finish_arch", Fuse("finish_arch", std::move(p)));
  }
  {
    std::vector<std::pair<std::unique_ptr<Mesh>, Matrix4x4>> p;
    // Start gate: its banner above the race camera's path too.
    for (float x : {-6.5f, 6.5f}) p.emplace_back(MeshKit::Box({0.5f, 8.6f, 0.5f}, c.red), At({x, 4.3f, 0}));
    p.emplace_back(MeshKit::Box({13.5f, 0.8f, 0.3f}, c.red), At({0, 8.2f, 0}));
    Add("start_gate", Fuse("start_gate", std::move(p)));
  }
  // Track objects' stand-in looks, until the track objects bring their own.
  Add("coin", Fuse("coin", [&] {
        std::vector<std::pair<std::unique_ptr<Mesh>, Matrix4x4>> p;
        p.emplace_back(MeshKit::Cylinder(0.5f, 0.12f, 10, c.gold), At({0, 0.7f, 0}, {0, 0, 90}));
        return p;
      }()));
  Add("boost_pad", MeshKit::Chevron(3.0f, 2.0f, 0.12f, c.boost));
  Add("arrow", Fuse("arrow", [&] {
        std::vector<std::pair<std::unique_ptr<Mesh>, Matrix4x4>> p;
        p.emplace_back(MeshKit::Chevron(1.6f, 1.2f, 0.2f, c.arrow), At({0, 1.5f, 0}, {-90, 0, 0}));
        return p;
      }()));
  Add("fuel_can", Fuse("fuel_can", [&] {
        std::vector<std::pair<std::unique_ptr<Mesh>, Matrix4x4>> p;
        p.emplace_back(MeshKit::Box({0.7f, 0.9f, 0.35f}, c.fuel), At({0, 0.9f, 0}));
        p.emplace_back(MeshKit::Cylinder(0.08f, 0.2f, 6, c.dark), At({0.2f, 1.45f, 0}));
        return p;
      }()));
  Add("cone", Fuse("cone", [&] {
        std::vector<std::pair<std::unique_ptr<Mesh>, Matrix4x4>> p;
        p.emplace_back(MeshKit::Cone(0.4f, 1.0f, 8, c.cone), At({0, 0.5f, 0}));
        p.emplace_back(MeshKit::Box({0.9f, 0.08f, 0.9f}, c.dark), At({0, 0.04f, 0}));
        return p;
      }()));
  Add("crate", Fuse("crate", [&] {
        std::vector<std::pair<std::unique_ptr<Mesh>, Matrix4x4>> p;
        p.emplace_back(MeshKit::Box({1.2f, 1.2f, 1.2f}, c.wood), At({0, 0.6f, 0}));
        return p;
      }()));
  Add("platform", MeshKit::Box({6.0f, 0.6f, 8.0f}, c.platform));
}

eng::Mesh* TrackArtMesh(const std::string& name) {
  if (!eng::World::Get().Service<TrackArtState>().registered) return nullptr;
  return dynamic_cast<eng::Mesh*>(eng::Resources::Store().LoadObject("art/meshes/" + name));
}
