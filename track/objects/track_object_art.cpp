#include "track/objects/track_object_art.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/mesh/mesh.h"
#include "engine/mesh/mesh_kit.h"
#include "engine/render/material.h"
#include "engine/render/texture2d.h"
#include "engine/serial/resources.h"
#include "track/objects/hazard_art.h"
#include "track/sections/track_art.h"

using eng::Color;
using eng::Matrix4x4;
using eng::Mesh;
using eng::MeshKit;
using eng::Vector3;

namespace {

struct TrackObjectArtState {
  bool registered = false;
};

Color Hex(const char* hex) { return *Color::FromHex(hex); }

Matrix4x4 At(const Vector3& p, const Vector3& euler = Vector3(0), const Vector3& s = Vector3(1)) {
  return glm::translate(Matrix4x4(1.0f), p) * glm::mat4_cast(eng::Quat::Euler(euler)) * glm::scale(Matrix4x4(1.0f), s);
}

using Parts = std::vector<std::pair<std::unique_ptr<Mesh>, Matrix4x4>>;

void Add(const std::string& name, Parts parts) {
  std::vector<eng::CombineInstance> entries;
  for (auto& [m, at] : parts) entries.push_back({m.get(), 0, at});
  auto out = std::make_unique<Mesh>(name);
  out->CombineMeshes(entries, true);
  eng::Resources::Add("art/meshes/objects/" + name, std::move(out));
}

}  // namespace

void RegisterTrackObjectArt() {
  TrackObjectArtState& state = eng::World::Get().Service<TrackObjectArtState>();
  if (state.registered) return;
  state.registered = true;
  RegisterTrackArt();  // the shared vertex-lit material

  const Color gold = Hex("#F4C430"), goldDark = Hex("#C9971C"), fuel = Hex("#E0462F"), fuelDark = Hex("#A8301F");
  const Color dark = Hex("#2A2D33"), white = Hex("#F2F4F7"), boost = Hex("#38D1E8"), boostDark = Hex("#1F8FA8");
  const Color arrow = Hex("#FFD23F"), cone = Hex("#F28C28"), wood = Hex("#A8784A"), woodDark = Hex("#7A5432");
  const Color platform = Hex("#5C6BC0"), platformDark = Hex("#3F4A8F"), sign = Hex("#FFD23F");

  {  // A coin standing on its edge, facing the rider, with a raised rim.
    Parts p;
    p.emplace_back(MeshKit::Cylinder(0.55f, 0.14f, 12, gold), At({0, 0, 0}, {90, 0, 0}));
    p.emplace_back(MeshKit::Torus(0.5f, 0.07f, 12, 5, goldDark), At({0, 0, 0}, {90, 0, 0}));
    p.emplace_back(MeshKit::Box({0.14f, 0.5f, 0.2f}, goldDark), At({0, 0, 0}));
    Add("coin", std::move(p));
  }
  {  // A jerrycan: body, handle, spout, a white band.
    Parts p;
    p.emplace_back(MeshKit::Box({0.75f, 0.95f, 0.38f}, fuel), At({0, 0.48f, 0}));
    p.emplace_back(MeshKit::Box({0.77f, 0.12f, 0.4f}, white), At({0, 0.55f, 0}));
    p.emplace_back(MeshKit::Box({0.4f, 0.1f, 0.12f}, fuelDark), At({-0.1f, 1.02f, 0}));
    p.emplace_back(MeshKit::Cylinder(0.07f, 0.24f, 6, dark), At({0.25f, 1.05f, 0}, {0, 0, -25}));
    Add("fuel_can", std::move(p));
  }
  {  // A flat pad with two chevrons pointing down the piste.
    Parts p;
    p.emplace_back(MeshKit::Box({3.2f, 0.08f, 3.0f}, boostDark), At({0, 0.04f, 0}));
    p.emplace_back(MeshKit::Chevron(2.6f, 1.1f, 0.06f, boost), At({0, 0.09f, -0.6f}));
    p.emplace_back(MeshKit::Chevron(2.6f, 1.1f, 0.06f, white), At({0, 0.09f, 0.6f}));
    Add("boost_pad", std::move(p));
  }
  {  // An upright arrow on a thin post.
    Parts p;
    p.emplace_back(MeshKit::Chevron(1.6f, 1.2f, 0.2f, arrow), At({0, 1.5f, 0}, {-90, 0, 0}));
    p.emplace_back(MeshKit::Box({0.08f, 0.9f, 0.08f}, dark), At({0, 0.45f, 0}));
    Add("arrow", std::move(p));
  }
  {  // A traffic cone with a white band on its square foot.
    Parts p;
    p.emplace_back(MeshKit::Cone(0.4f, 1.0f, 8, cone), At({0, 0.5f, 0}));
    p.emplace_back(MeshKit::Cylinder(0.27f, 0.14f, 8, white), At({0, 0.5f, 0}));
    p.emplace_back(MeshKit::Box({0.9f, 0.08f, 0.9f}, dark), At({0, 0.04f, 0}));
    Add("cone", std::move(p));
  }
  {  // The intact crate: a box with darker edge battens.
    Parts p;
    p.emplace_back(MeshKit::Box({1.2f, 1.2f, 1.2f}, wood), At({0, 0.6f, 0}));
    for (float x : {-0.58f, 0.58f})
      for (float z : {-0.58f, 0.58f}) p.emplace_back(MeshKit::Box({0.1f, 1.22f, 0.1f}, woodDark), At({x, 0.6f, z}));
    p.emplace_back(MeshKit::Box({1.22f, 0.1f, 0.1f}, woodDark), At({0, 0.6f, -0.6f}, {0, 0, 45}, {1.3f, 1, 1}));
    Add("crate", std::move(p));
  }
  {  // Its pieces: a side plank and a lid, each centred on its own origin.
    Parts side;
    side.emplace_back(MeshKit::Box({1.2f, 1.2f, 0.1f}, wood), At({0, 0, 0}));
    side.emplace_back(MeshKit::Box({1.2f, 0.1f, 0.12f}, woodDark), At({0, 0.2f, 0}));
    Add("crate_plank", std::move(side));
    Parts lid;
    lid.emplace_back(MeshKit::Box({1.2f, 0.1f, 1.2f}, woodDark), At({0, 0, 0}));
    Add("crate_lid", std::move(lid));
  }
  {  // A platform deck with a darker underside and rails along its sides.
    Parts p;
    p.emplace_back(MeshKit::Box({6.0f, 0.4f, 8.0f}, platform), At({0, 0.1f, 0}));
    p.emplace_back(MeshKit::Box({5.6f, 0.3f, 7.6f}, platformDark), At({0, -0.25f, 0}));
    for (float x : {-2.9f, 2.9f}) p.emplace_back(MeshKit::Box({0.2f, 0.3f, 8.0f}, white), At({x, 0.45f, 0}));
    Add("platform", std::move(p));
  }
  {  // A warning sign on two posts, hidden when its zone goes off.
    Parts p;
    for (float x : {-1.0f, 1.0f}) p.emplace_back(MeshKit::Box({0.12f, 2.4f, 0.12f}, dark), At({x, 1.2f, 0}));
    p.emplace_back(MeshKit::Box({2.6f, 0.9f, 0.1f}, sign), At({0, 2.2f, 0}));
    p.emplace_back(MeshKit::Chevron(1.2f, 0.6f, 0.05f, dark), At({0, 2.2f, -0.08f}, {-90, 0, 0}));
    Add("trigger_sign", std::move(p));
  }

  RegisterHazardArt();

  auto dot = eng::Texture2D::SoftDot(32);
  auto spark = std::make_unique<eng::Material>("Particles/Alpha", "spark");
  spark->set_mainTexture(dot.get());
  eng::Resources::Add("art/textures/objects/soft_dot", std::move(dot));
  eng::Resources::Add("art/materials/objects/spark", std::move(spark));
}
