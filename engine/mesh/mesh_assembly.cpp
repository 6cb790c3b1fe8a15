/*
 * Builds one mesh out of simple coloured shapes. Each shape call creates a part and stores it with
 * a placement matrix, the two lists staying paired by index. Build then fuses the pairs into a
 * single new mesh and leaves the lists as they were, so it can be called again after more parts
 * are added.
 */
#include "engine/mesh/mesh_assembly.h"

#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/quaternion.h"
#include "engine/mesh/mesh_kit.h"

eng::Matrix4x4 MeshAssembly::Placement(const eng::Vector3& position, const eng::Vector3& euler,
                                       const eng::Vector3& scale) {
  // Read right to left: scale acts along the part's own axes, then the rotation in degrees (Z, X,
  // Y), then the move.
  return glm::translate(eng::Matrix4x4(1.0f), position) * glm::mat4_cast(eng::Quat::Euler(euler)) *
         glm::scale(eng::Matrix4x4(1.0f), scale);
}

eng::Color MeshAssembly::Hex(const char* hex) {
  const auto c = eng::Color::FromHex(hex);
  assert(c && "art colours are literals");
  // With asserts compiled out, a malformed string gives opaque magenta.
  return c ? *c : eng::Color(1, 0, 1, 1);
}

void MeshAssembly::Add(std::unique_ptr<eng::Mesh> part, const eng::Matrix4x4& placement) {
  parts_.push_back(std::move(part));
  placements_.push_back(placement);
}

void MeshAssembly::Add(std::unique_ptr<eng::Mesh> part, const eng::Vector3& position, const eng::Vector3& euler,
                       const eng::Vector3& scale) {
  Add(std::move(part), Placement(position, euler, scale));
}

void MeshAssembly::Box(const eng::Vector3& size, const eng::Color& color, const eng::Vector3& position,
                       const eng::Vector3& euler) {
  Add(eng::MeshKit::Box(size, color), position, euler);
}

void MeshAssembly::Cylinder(float radius, float length, const eng::Color& color, const eng::Vector3& position,
                            const eng::Vector3& euler, int segments) {
  Add(eng::MeshKit::Cylinder(radius, length, segments, color), position, euler);
}

void MeshAssembly::Sphere(float radius, const eng::Color& color, const eng::Vector3& position,
                          const eng::Vector3& scale) {
  Add(eng::MeshKit::Sphere(radius, 10, 7, color), position, eng::Vector3(0), scale);
}

void MeshAssembly::Beam(const eng::Vector3& a, const eng::Vector3& b, float thickness, const eng::Color& color) {
  const eng::Vector3 d = b - a;
  const float len = glm::length(d);
  // Coincident ends add no part; this also keeps d / len from dividing by zero.
  if (len <= 0.0f) return;
  // A unit box is stretched along Z, turned onto d and moved to the midpoint: a = (0,0,0), b =
  // (0,4,0) gives length 4, centre (0,2,0), +Z turned to +Y. Roll about the beam is whatever the
  // shortest turn leaves.
  eng::Matrix4x4 m = glm::translate(eng::Matrix4x4(1.0f), (a + b) * 0.5f) *
                     glm::mat4_cast(eng::Quat::FromToRotation(eng::Vector3(0, 0, 1), d / len)) *
                     glm::scale(eng::Matrix4x4(1.0f), eng::Vector3(thickness, thickness, len));
  parts_.push_back(eng::MeshKit::Box(eng::Vector3(1.0f), color));
  placements_.push_back(m);
}

std::unique_ptr<eng::Mesh> MeshAssembly::Build(const std::string& name) const {
  std::vector<eng::CombineInstance> instances;
  instances.reserve(parts_.size());
  // Instances only borrow the meshes, which parts_ keeps owning; only submesh 0 of each is used.
  for (size_t i = 0; i < parts_.size(); ++i) instances.push_back({parts_[i].get(), 0, placements_[i]});
  auto mesh = std::make_unique<eng::Mesh>(name);
  mesh->CombineMeshes(instances, true);
  return mesh;
}
