#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/types.h"
#include "engine/mesh/mesh.h"

// Places mesh-kit primitives, each with its own colour, and fuses them into one mesh with a
// single submesh: one draw per model (a vehicle part, a tree, an obstacle).
class MeshAssembly {
 public:
  // Translation, then rotation (euler in degrees, applied Z, then X, then Y), then scale.
  static eng::Matrix4x4 Placement(const eng::Vector3& position, const eng::Vector3& euler = eng::Vector3(0),
                                  const eng::Vector3& scale = eng::Vector3(1));
  // Parses "#RRGGBB"; art tables are compile-time constants, so a bad literal is a bug (asserts).
  static eng::Color Hex(const char* hex);

  void Add(std::unique_ptr<eng::Mesh> part, const eng::Matrix4x4& placement);
  // euler in degrees (applied Z, then X, then Y).
  void Add(std::unique_ptr<eng::Mesh> part, const eng::Vector3& position, const eng::Vector3& euler = eng::Vector3(0),
           const eng::Vector3& scale = eng::Vector3(1));
  void Box(const eng::Vector3& size, const eng::Color& color, const eng::Vector3& position,
           const eng::Vector3& euler = eng::Vector3(0));
  // Axis along Y before turning; a wheel or pipe along X uses euler (0, 0, 90), along Z (90, 0, 0).
  void Cylinder(float radius, float length, const eng::Color& color, const eng::Vector3& position,
                const eng::Vector3& euler = eng::Vector3(0), int segments = 12);
  void Sphere(float radius, const eng::Color& color, const eng::Vector3& position,
              const eng::Vector3& scale = eng::Vector3(1));
  // A box spanning from a to b (its length along the segment), `thickness` square.
  void Beam(const eng::Vector3& a, const eng::Vector3& b, float thickness, const eng::Color& color);

  std::unique_ptr<eng::Mesh> Build(const std::string& name) const;
  bool empty() const { return parts_.empty(); }

 private:
  std::vector<std::unique_ptr<eng::Mesh>> parts_;
  std::vector<eng::Matrix4x4> placements_;
};
