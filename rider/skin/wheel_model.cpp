#include <cmath>

#include "engine/mesh/mesh_assembly.h"
#include "engine/mesh/mesh_kit.h"
#include "rider/skin/vehicle_models.h"

namespace VehicleModels {

std::unique_ptr<eng::Mesh> Wheel(const char* name, float radius, float width) {
  MeshAssembly a;
  const eng::Vector3 o(0.0f);
  a.Cylinder(radius * 0.9f, width, kTyre, o, {0, 0, 90}, 14);
  // Tread blocks around the tyre, lighter than the rubber, so the spin reads from afar.
  const int blocks = 10;
  for (int i = 0; i < blocks; ++i) {
    const float t = 6.2831853f * static_cast<float>(i) / blocks;
    const float deg = glm::degrees(t);
    a.Box({width * 1.02f, radius * 0.2f, radius * 0.42f}, i % 2 ? kTread : kTyre,
          {0, std::cos(t) * radius * 0.9f, std::sin(t) * radius * 0.9f}, {deg, 0, 0});
  }
  a.Cylinder(radius * 0.55f, width + 0.02f, kChrome, o, {0, 0, 90}, 12);
  // Three spokes across the rim and a hub cap.
  for (int i = 0; i < 3; ++i) a.Box({width + 0.05f, radius * 1.0f, radius * 0.16f}, kFrame, o, {60.0f * i, 0, 0});
  a.Cylinder(radius * 0.16f, width + 0.08f, kChrome, o, {0, 0, 90}, 8);
  return a.Build(name);
}

std::unique_ptr<eng::Mesh> Strut() {
  MeshAssembly a;
  a.Cylinder(0.035f, 0.42f, kChrome, {0, 0, 0}, {0, 0, 0}, 8);
  for (int i = 0; i < 4; ++i) a.Add(eng::MeshKit::Torus(0.065f, 0.018f, 10, 6, kSpring), {0, -0.12f + 0.08f * i, 0});
  return a.Build("strut");
}

}  // namespace VehicleModels
