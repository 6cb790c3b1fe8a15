#include "rider/skin/skin_meshes.h"

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/texture2d.h"
#include "engine/serial/resources.h"
#include "rider/skin/vehicle_models.h"

namespace {

// Marks a world whose skin assets are registered.
struct SkinAssetsRegistered {
  // Held as a world service rather than a static, so each world registers its own set.
  bool done = false;
};

// Takes the struct by value because every mesh pointer is moved out of it.
void AddMeshes(const std::string& vehicle, VehicleMeshes m) {
  const std::string base = "meshes/skins/" + vehicle;
  eng::Resources::Add(base + "_body", std::move(m.body));
  eng::Resources::Add(base + "_frame", std::move(m.frame));
  eng::Resources::Add(base + "_rider_suit", std::move(m.riderSuit));
  eng::Resources::Add(base + "_rider_gear", std::move(m.riderGear));
  eng::Resources::Add(base + "_wheel", std::move(m.wheel));
}

std::unique_ptr<eng::Material> Lit(const std::string& name, const eng::Color& color) {
  auto m = std::make_unique<eng::Material>("Lit", name);
  m->set_color(color);
  return m;
}

std::unique_ptr<eng::Material> Particles(const std::string& name, eng::Texture2D* sprite) {
  auto m = std::make_unique<eng::Material>("Particles/Alpha", name);
  m->set_mainTexture(sprite);
  return m;
}

}  // namespace

eng::Color SkinTeamColor(int teamIdx) {
  // Blue for the player, orange for the opponents: apart from each other, from the red of an
  // obstacle flash and from the snow.
  return teamIdx == 1 ? eng::Color(1.0f, 0.46f, 0.08f) : eng::Color(0.1f, 0.45f, 1.0f);
}

void RegisterSkinMeshes() {
  auto& flag = eng::World::Get().Service<SkinAssetsRegistered>();
  if (flag.done) return;
  flag.done = true;

  AddMeshes("buggy", VehicleModels::Buggy());
  AddMeshes("quad", VehicleModels::Quad());
  AddMeshes("sled", VehicleModels::Sled());
  // The bogie wheels turning inside the sled's track.
  eng::Resources::Add("meshes/skins/sled_roller", VehicleModels::Wheel("sled_roller", 0.15f, 0.08f));
  AddMeshes("kart", VehicleModels::Kart());
  eng::Resources::Add("meshes/skins/strut", VehicleModels::Strut());

  for (int team = 0; team < kSkinTeamCount; ++team) {
    const std::string name = "paint_team" + std::to_string(team);
    eng::Resources::Add("materials/skins/" + name, Lit(name, SkinTeamColor(team)));
  }
  eng::Resources::Add("materials/skins/neutral", Lit("neutral", eng::Color::white));

  auto dot = eng::Texture2D::SoftDot(32);
  eng::Texture2D* sprite = dot.get();
  eng::Resources::Add("textures/skins/soft_dot", std::move(dot));
  // Alpha-blended, so dust and flames stay visible over bright snow.
  eng::Resources::Add("materials/skins/dust", Particles("dust", sprite));
  eng::Resources::Add("materials/skins/flame", Particles("flame", sprite));
}
