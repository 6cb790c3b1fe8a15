#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/math/color.h"
#include "engine/mesh/mesh.h"

namespace eng {

// Procedural meshes for riders, vehicles, pick-ups, obstacles and decor (no model files).
// Every mesh is centred on its origin unless said otherwise, has normals and UV0, faces outward
// (clockwise seen from outside), and gets `color` on every vertex when one is given.
struct MeshKit {
  static std::unique_ptr<Mesh> Box(const Vector3& size = Vector3(1.0f), std::optional<Color> color = {});
  // Axis along Y.
  static std::unique_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 16,
                                        std::optional<Color> color = {});
  // Base at -height/2, tip at +height/2 on Y.
  static std::unique_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 16,
                                    std::optional<Color> color = {});
  static std::unique_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16,
                                      std::optional<Color> color = {});
  // A lumpy, smooth boulder: a subdivided icosahedron pushed in and out by seeded noise.
  static std::unique_ptr<Mesh> RoundedRock(float radius = 0.5f, uint32_t seed = 1, float roughness = 0.25f,
                                           int detail = 2, std::optional<Color> color = {});
  // A flat arrow head pointing +Z, lying on the XZ plane, `thickness` high.
  static std::unique_ptr<Mesh> Chevron(float width = 1.0f, float length = 1.0f, float thickness = 0.1f,
                                       std::optional<Color> color = {});
  // Ring around the Y axis.
  static std::unique_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.15f, int segments = 24, int sides = 12,
                                     std::optional<Color> color = {});
  // On the XY plane, facing -Z (towards a camera that looks along +Z).
  static std::unique_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f, std::optional<Color> color = {});
  // On the XZ plane, facing +Y, split in xSegments × zSegments quads.
  static std::unique_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int xSegments = 10, int zSegments = 10,
                                     std::optional<Color> color = {});
};

}  // namespace eng
