#include "track/objects/track_object_art.h"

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
#include "track/objects/hazard_art.h"
#include "track/sections/track_art.h"

using eng::Color;
using eng::Mesh;
using eng::MeshKit;
using eng::Vector3;

namespace {

struct TrackObjectArtState {
  bool registered = false;
};

void Add(const std::string& name, const MeshAssembly& parts) {
  eng::Resources::Add("art/meshes/objects/" + name, parts.Build(name));
}

}  // namespace

void RegisterTrackObjectArt() {
  TrackObjectArtState& state = eng::World::Get().Service<TrackObjectArtState>();
  if (state.registered) return;
  state.registered = true;
  RegisterTrackArt();  // the shared vertex-lit material

  const Color gold = MeshAssembly::Hex("#F4C430"), goldDark = MeshAssembly::Hex("#C9971C"),
              fuel = MeshAssembly::Hex("#E0462F"), fuelDark = MeshAssembly::Hex("#A8301F");
  const Color dark = MeshAssembly::Hex("#2A2D33"), white = MeshAssembly::Hex("#F2F4F7"),
              boost = MeshAssembly::Hex("#38D1E8"), boostDark = MeshAssembly::Hex("#1F8FA8");
  const Color arrow = MeshAssembly::Hex("#FFD23F"), cone = MeshAssembly::Hex("#F28C28"),
              wood = MeshAssembly::Hex("#A8784A"), woodDark = MeshAssembly::Hex("#7A5432");
  const Color platform = MeshAssembly::Hex("#5C6BC0"), platformDark = MeshAssembly::Hex("#3F4A8F"),
              sign = MeshAssembly::Hex("#FFD23F");

  {  // A coin standing on its edge, facing the rider, with a raised rim.
    MeshAssembly p;
    p.Add(MeshKit::Cylinder(0.55f, 0.14f, 12, gold), {0, 0, 0}, {90, 0, 0});
    p.Add(MeshKit::Torus(0.5f, 0.07f, 12, 5, goldDark), {0, 0, 0}, {90, 0, 0});
    p.Add(MeshKit::Box({0.14f, 0.5f, 0.2f}, goldDark), {0, 0, 0});
    Add("coin", p);
  }
  {  // A jerrycan: body, handle, spout, a white band.
    MeshAssembly p;
    p.Add(MeshKit::Box({0.75f, 0.95f, 0.38f}, fuel), {0, 0.48f, 0});
    p.Add(MeshKit::Box({0.77f, 0.12f, 0.4f}, white), {0, 0.55f, 0});
    p.Add(MeshKit::Box({0.4f, 0.1f, 0.12f}, fuelDark), {-0.1f, 1.02f, 0});
    p.Add(MeshKit::Cylinder(0.07f, 0.24f, 6, dark), {0.25f, 1.05f, 0}, {0, 0, -25});
    Add("fuel_can", p);
  }
  {  // A flat pad with two chevrons pointing down the piste.
    MeshAssembly p;
    p.Add(MeshKit::Box({3.2f, 0.08f, 3.0f}, boostDark), {0, 0.04f, 0});
    p.Add(MeshKit::Chevron(2.6f, 1.1f, 0.06f, boost), {0, 0.09f, -0.6f});
    p.Add(MeshKit::Chevron(2.6f, 1.1f, 0.06f, white), {0, 0.09f, 0.6f});
    Add("boost_pad", p);
  }
  {  // An upright arrow on a thin post.
    MeshAssembly p;
    p.Add(MeshKit::Chevron(1.6f, 1.2f, 0.2f, arrow), {0, 1.5f, 0}, {-90, 0, 0});
    p.Add(MeshKit::Box({0.08f, 0.9f, 0.08f}, dark), {0, 0.45f, 0});
    Add("arrow", p);
  }
  {  // A traffic cone with a white band on its square foot.
    MeshAssembly p;
    p.Add(MeshKit::Cone(0.4f, 1.0f, 8, cone), {0, 0.5f, 0});
    p.Add(MeshKit::Cylinder(0.27f, 0.14f, 8, white), {0, 0.5f, 0});
    p.Add(MeshKit::Box({0.9f, 0.08f, 0.9f}, dark), {0, 0.04f, 0});
    Add("cone", p);
  }
  {  // The intact crate: a box with darker edge battens.
    MeshAssembly p;
    p.Add(MeshKit::Box({1.2f, 1.2f, 1.2f}, wood), {0, 0.6f, 0});
    for (float x : {-0.58f, 0.58f})
      for (float z : {-0.58f, 0.58f}) p.Add(MeshKit::Box({0.1f, 1.22f, 0.1f}, woodDark), {x, 0.6f, z});
    p.Add(MeshKit::Box({1.22f, 0.1f, 0.1f}, woodDark), {0, 0.6f, -0.6f}, {0, 0, 45}, {1.3f, 1, 1});
    Add("crate", p);
  }
  {  // Its pieces: a side plank and a lid, each centred on its own origin.
    MeshAssembly side;
    side.Add(MeshKit::Box({1.2f, 1.2f, 0.1f}, wood), {0, 0, 0});
    side.Add(MeshKit::Box({1.2f, 0.1f, 0.12f}, woodDark), {0, 0.2f, 0});
    Add("crate_plank", side);
    MeshAssembly lid;
    lid.Add(MeshKit::Box({1.2f, 0.1f, 1.2f}, woodDark), {0, 0, 0});
    Add("crate_lid", lid);
  }
  {  // A platform deck with a darker underside and rails along its sides.
    MeshAssembly p;
    p.Add(MeshKit::Box({6.0f, 0.4f, 8.0f}, platform), {0, 0.1f, 0});
    p.Add(MeshKit::Box({5.6f, 0.3f, 7.6f}, platformDark), {0, -0.25f, 0});
    for (float x : {-2.9f, 2.9f}) p.Add(MeshKit::Box({0.2f, 0.3f, 8.0f}, white), {x, 0.45f, 0});
    Add("platform", p);
  }
  {  // A warning sign on two posts, hidden when its zone goes off.
    MeshAssembly p;
    for (float x : {-1.0f, 1.0f}) p.Add(MeshKit::Box({0.12f, 2.4f, 0.12f}, dark), {x, 1.2f, 0});
    p.Add(MeshKit::Box({2.6f, 0.9f, 0.1f}, sign), {0, 2.2f, 0});
    p.Add(MeshKit::Chevron(1.2f, 0.6f, 0.05f, dark), {0, 2.2f, -0.08f}, {-90, 0, 0});
    Add("trigger_sign", p);
  }

  RegisterHazardArt();

  auto dot = eng::Texture2D::SoftDot(32);
  auto spark = std::make_unique<eng::Material>("Particles/Alpha", "spark");
  spark->set_mainTexture(dot.get());
  eng::Resources::Add("art/textures/objects/soft_dot", std::move(dot));
  eng::Resources::Add("art/materials/objects/spark", std::move(spark));
}
