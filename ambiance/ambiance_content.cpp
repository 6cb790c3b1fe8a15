/*
 * Fills the resource registry with the textures, sprites, decor meshes and materials that themes
 * refer to by name, then loads the theme list. LoadAmbiances runs RegisterAmbianceContent before
 * it loads the list, so the names are in place when the themes are read. The "done" flag is a
 * service of the current world, so a second call in the same world adds nothing while a new world
 * is filled again.
 */
#include "ambiance/ambiance_content.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "ambiance/ambiance_material.h"
#include "ambiance/ambiances_def.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/world.h"
#include "engine/mesh/mesh_kit.h"
#include "engine/render/texture2d.h"
#include "engine/serial/resources.h"
#include "engine/ui/sprite.h"

namespace Ambiance {

namespace fs = std::filesystem;

namespace {

// Per world: the content is registered once.
struct ContentRegistered {
  bool done = false;
};

// A missing directory gives an empty list instead of an exception, so registration carries on
// without that kind of content.
std::vector<fs::path> SortedFiles(const fs::path& dir, const std::string& ext, bool recursive) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return files;
  if (recursive) {
    for (const auto& e : fs::recursive_directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().extension() == ext) files.push_back(e.path());
  } else {
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().extension() == ext) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());  // same order on every machine
  return files;
}

// Low-poly decor, vertex-coloured white so the special material's colour shows.
void AddMeshes(int& count) {
  using eng::MeshKit;
  auto add = [&count](const std::string& name, std::unique_ptr<eng::Mesh> mesh) {
    mesh->set_name(name);
    eng::Resources::Add("meshes/ambiance/" + name, std::move(mesh));
    ++count;
  };
  add("rock", MeshKit::RoundedRock(1.0f, 7, 0.3f));
  add("boulder", MeshKit::RoundedRock(1.4f, 19, 0.15f));
  add("ice_shard", MeshKit::Cone(0.6f, 3.0f, 6));
  add("mesa", MeshKit::Cylinder(1.2f, 1.6f, 7));
  add("pine", MeshKit::Cone(0.9f, 3.2f, 8));
  add("trunk", MeshKit::Cylinder(0.15f, 1.0f, 6));
  add("crown", MeshKit::Sphere(1.0f, 8, 6));
  add("cactus", MeshKit::Cylinder(0.3f, 2.2f, 8));
  add("lantern", MeshKit::Sphere(0.35f, 10, 8));
  add("post", MeshKit::Box(eng::Vector3(0.2f, 1.6f, 0.2f)));
}

}  // namespace

int RegisterAmbianceContent() {
  int count = 0;
  const fs::path content = eng::Application::contentPath();
  auto& flag = eng::World::Get().Service<ContentRegistered>();
  // A repeated call reports 0 because it adds nothing.
  if (flag.done) return 0;
  flag.done = true;

  const fs::path texDir = content / "textures" / "ambiance";
  for (const fs::path& f : SortedFiles(texDir, ".png", true)) {
    // For textures/ambiance/snow/sky.png this gives snow/sky. generic_string uses forward slashes
    // on every platform, so the registered names do not depend on the system.
    std::string rel = fs::relative(f, texDir).replace_extension().generic_string();
    std::unique_ptr<eng::Texture2D> tex = eng::Texture2D::LoadPNG(f.string());
    tex->set_name(rel);
    // Taken before the move below, which leaves tex empty; the sprite still needs the texture.
    eng::Texture2D* raw = tex.get();
    eng::Resources::Add("textures/ambiance/" + rel, std::move(tex));
    eng::Resources::Add("sprites/ambiance/" + rel, eng::Sprite::Create(raw, {}, eng::Vector4(0.0f), rel));
    count += 2;
  }

  AddMeshes(count);

  // A file piste.json is loaded as ambiance/materials/piste, and the material built from it is
  // registered as materials/ambiance/piste. Subdirectories are not searched, so the stem alone is
  // enough as a name.
  for (const fs::path& f : SortedFiles(content / "ambiance" / "materials", ".json", false)) {
    const std::string name = f.stem().string();
    auto* src = eng::Resources::Load<AmbianceMaterial>("ambiance/materials/" + name);
    if (!src) continue;  // the loader said why
    eng::Resources::Add("materials/ambiance/" + name, src->Build(name));
    ++count;
  }
  return count;
}

AmbiancesDef* LoadAmbiances(const std::string& path) {
  RegisterAmbianceContent();
  return eng::Resources::Load<AmbiancesDef>(path);
}

}  // namespace Ambiance
