/*
 * Builds the hazard models from coloured primitives and registers them as mesh resources. Each
 * block fills a Parts list, with At giving every piece its place in model space, and Add merges
 * the list into one mesh stored under its name. The standing models are built up from y = 0, while
 * the loose board is centred on its origin.
 */
#include "track/objects/hazard_art.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/quaternion.h"
#include "engine/mesh/mesh.h"
#include "engine/mesh/mesh_kit.h"
#include "engine/serial/resources.h"

using eng::Color;
using eng::Matrix4x4;
using eng::Mesh;
using eng::MeshKit;
using eng::Vector3;

namespace {

// The result is dereferenced unchecked, so pass only well-formed colour literals.
Color Hex(const char* hex) { return *Color::FromHex(hex); }

Matrix4x4 At(const Vector3& p, const Vector3& euler = Vector3(0), const Vector3& s = Vector3(1)) {
  // Applied right to left: scale, then rotation, then translation, so a piece is stretched and
  // turned about its own origin before it is moved.
  return glm::translate(Matrix4x4(1.0f), p) * glm::mat4_cast(eng::Quat::Euler(euler)) * glm::scale(Matrix4x4(1.0f), s);
}

using Parts = std::vector<std::pair<std::unique_ptr<Mesh>, Matrix4x4>>;

// The entries hold bare pointers into parts, so parts must stay alive until CombineMeshes has run;
// the source pieces are freed on return.
void Add(const std::string& name, Parts parts) {
  std::vector<eng::CombineInstance> entries;
  for (auto& [m, at] : parts) entries.push_back({m.get(), 0, at});
  auto out = std::make_unique<Mesh>(name);
  out->CombineMeshes(entries, true);
  eng::Resources::Add("art/meshes/objects/" + name, std::move(out));
}

}  // namespace

void RegisterHazardArt() {
  const Color red = Hex("#E02D2D"), white = Hex("#F2F4F7"), dark = Hex("#2A2D33"), steel = Hex("#8A929C");
  const Color lamp = Hex("#FF5A3C"), wood = Hex("#A8784A"), woodDark = Hex("#7A5432"), paint = Hex("#FFD23F");
  const Color slush = Hex("#8C9AA6"), slushDark = Hex("#6B7884"), water = Hex("#2E7FB8");

  {  // A spiked barrier, red and white, under a warning pole with a lamp: deadly, seen from afar.
    Parts p;
    p.emplace_back(MeshKit::Box({2.2f, 0.3f, 0.8f}, dark), At({0, 0.15f, 0}));
    // Centres run from -0.825 to 0.825 in steps of 0.55, the block width, so the four blocks fill
    // -1.1 to 1.1, exactly the 2.2 base.
    for (int i = 0; i < 4; ++i)
      p.emplace_back(MeshKit::Box({0.55f, 0.7f, 0.5f}, i % 2 ? white : red), At({-0.825f + 0.55f * i, 0.65f, 0}));
    for (int i = 0; i < 5; ++i)
      p.emplace_back(MeshKit::Cone(0.16f, 0.55f, 6, steel), At({-0.88f + 0.44f * i, 1.27f, 0}));
    p.emplace_back(MeshKit::Cylinder(0.07f, 3.4f, 6, dark), At({1.0f, 1.7f, 0}));
    p.emplace_back(MeshKit::Sphere(0.28f, 8, 6, lamp), At({1.0f, 3.5f, 0}));
    p.emplace_back(MeshKit::Box({0.6f, 0.4f, 0.05f}, red), At({0.65f, 3.0f, 0}));
    Add("spike_barrier", std::move(p));
  }
  {  // A wall of boards across the piste, painted with a stripe, on two posts.
    Parts p;
    // A 0.38 step with 0.36 boards leaves gaps of 0.02.
    for (int i = 0; i < 4; ++i)
      p.emplace_back(MeshKit::Box({7.6f, 0.36f, 0.18f}, i % 2 ? woodDark : wood), At({0, 0.25f + 0.38f * i, 0}));
    // Slightly longer and thicker than the boards, so the stripe stands 0.01 proud instead of
    // sharing their faces.
    p.emplace_back(MeshKit::Box({7.62f, 0.12f, 0.2f}, paint), At({0, 0.9f, 0}));
    for (float x : {-3.9f, 3.9f}) p.emplace_back(MeshKit::Box({0.22f, 1.9f, 0.26f}, dark), At({x, 0.95f, 0}));
    Add("board_wall", std::move(p));
    Parts b;
    b.emplace_back(MeshKit::Box({1.8f, 0.36f, 0.18f}, wood), At({0, 0, 0}));
    b.emplace_back(MeshKit::Box({1.8f, 0.1f, 0.2f}, paint), At({0, 0.05f, 0}));
    Add("board", std::move(b));
  }
  {  // A patch of slush: a flat grey pool with lumps.
    Parts p;
    p.emplace_back(MeshKit::Cylinder(1.9f, 0.06f, 10, slushDark), At({0, 0.03f, 0}));
    p.emplace_back(MeshKit::Cylinder(1.5f, 0.08f, 9, slush), At({0.2f, 0.05f, 0.1f}));
    for (int i = 0; i < 5; ++i)
      p.emplace_back(MeshKit::RoundedRock(0.25f, static_cast<uint32_t>(11 + i), 0.3f, 1, slush),
                     At({-1.1f + 0.55f * i, 0.1f, (i % 2 ? 0.6f : -0.5f)}, Vector3(0), {1, 0.4f, 1}));
    Add("slush", std::move(p));
  }
  // Water under a gap, scaled by its object to the gap.
  Add("pond", [&] {
    // Parts holds unique_ptrs, which an initializer list could not move out, so the lambda fills
    // the list and returns it.
    Parts p;
    p.emplace_back(MeshKit::Plane(40.0f, 40.0f, 2, 2, water), At({0, 0, 0}));
    return p;
  }());
}
