#include "engine/mesh/mesh_assembly.h"
#include "engine/mesh/mesh_kit.h"
#include "rider/skin/vehicle_models.h"

namespace VehicleModels {

namespace {

// A go-kart: a flat tray close to the ground, side pods, a nose fairing and a rear bumper;
// the driver sits low with the engine beside the seat.
std::unique_ptr<eng::Mesh> KartBody() {
  MeshAssembly a;
  a.Box({0.78f, 0.16f, 0.6f}, kPaint, {0, 0.34f, 0.98f}, {-8, 0, 0});  // nose fairing
  a.Box({0.5f, 0.22f, 0.3f}, kPaint, {0, 0.44f, 0.62f}, {-20, 0, 0});  // front panel
  for (float x : {1.0f, -1.0f}) {
    a.Box({0.22f, 0.2f, 0.82f}, kPaint, {x * 0.5f, 0.32f, -0.02f});  // side pods
    a.Box({0.04f, 0.06f, 0.84f}, kPaintShade, {x * 0.62f, 0.36f, -0.02f});
  }
  a.Box({1.0f, 0.28f, 0.18f}, kPaint, {0, 0.36f, -1.0f});                // rear bumper
  a.Box({0.9f, 0.3f, 0.36f}, kPaint, {0, 0.54f, -0.84f}, {10, 0, 0});    // rear fairing over the engine
  a.Box({0.52f, 0.6f, 0.08f}, kPaint, {0, 0.64f, -0.52f}, {-14, 0, 0});  // seat back
  return a.Build("kart_body");
}

std::unique_ptr<eng::Mesh> KartFrame() {
  MeshAssembly a;
  a.Box({0.7f, 0.05f, 1.9f}, kFrame, {0, 0.18f, 0});                                                // floor tray
  for (float z : {0.78f, -0.78f}) a.Cylinder(0.035f, 1.3f, kChrome, {0, 0.24f, z}, {0, 0, 90}, 8);  // axles
  // Engine and its exhaust on the right of the seat.
  a.Box({0.26f, 0.26f, 0.3f}, kChrome, {0.38f, 0.38f, -0.5f});
  a.Box({0.2f, 0.08f, 0.2f}, kFrame, {0.38f, 0.55f, -0.5f});
  a.Cylinder(0.06f, 0.46f, kChrome, {0.3f, 0.44f, -0.86f}, {90, 0, 0}, 10);
  a.Cylinder(0.04f, 0.47f, kTyre, {0.3f, 0.44f, -0.86f}, {90, 0, 0}, 8);
  a.Box({0.42f, 0.12f, 0.46f}, kTyre, {0, 0.28f, -0.32f});  // seat
  // Steering: column and a small wheel.
  a.Beam({0, 0.28f, 0.62f}, {0, 0.58f, 0.28f}, 0.04f, kFrame);
  a.Add(eng::MeshKit::Torus(0.13f, 0.025f, 14, 6, kFrame), {0, 0.6f, 0.26f}, {-55, 0, 0});
  // A number plate up front, a flag pole at the back.
  a.Box({0.32f, 0.2f, 0.03f}, {0.98f, 0.98f, 0.96f}, {0, 0.36f, 1.28f}, {-30, 0, 0});
  a.Beam({-0.4f, 0.4f, -0.96f}, {-0.4f, 1.3f, -1.02f}, 0.025f, kFrame);
  a.Box({0.02f, 0.16f, 0.24f}, kSpring, {-0.4f, 1.22f, -1.14f});
  return a.Build("kart_frame");
}

// Sitting low, legs forward, hands on the wheel; relative to the seat.
std::unique_ptr<eng::Mesh> KartRiderSuit() {
  MeshAssembly a;
  a.Box({0.42f, 0.5f, 0.26f}, kPaint, {0, 0.3f, -0.04f}, {-12, 0, 0});  // torso
  for (float x : {1.0f, -1.0f}) {
    a.Beam({x * 0.13f, 0.04f, 0.04f}, {x * 0.16f, 0.1f, 0.5f}, 0.14f, kPaint);   // thigh
    a.Beam({x * 0.16f, 0.1f, 0.5f}, {x * 0.14f, -0.04f, 0.86f}, 0.12f, kPaint);  // shin
    a.Beam({x * 0.21f, 0.5f, 0.0f}, {x * 0.12f, 0.36f, 0.48f}, 0.1f, kPaint);    // arm
  }
  a.Box({0.07f, 0.05f, 0.32f}, kPaint, {0, 0.96f, -0.04f});  // helmet crest
  return a.Build("kart_rider_suit");
}

std::unique_ptr<eng::Mesh> KartRiderGear() {
  MeshAssembly a;
  a.Sphere(0.2f, kHelmet, {0, 0.78f, -0.04f});
  a.Box({0.28f, 0.1f, 0.08f}, kVisor, {0, 0.8f, 0.13f});
  for (float x : {1.0f, -1.0f}) {
    a.Sphere(0.06f, kFrame, {x * 0.12f, 0.36f, 0.5f});                // glove
    a.Box({0.12f, 0.12f, 0.2f}, kFrame, {x * 0.14f, -0.04f, 0.92f});  // shoe on the pedals
  }
  return a.Build("kart_rider_gear");
}

}  // namespace

VehicleMeshes Kart() {
  return {KartBody(), KartFrame(), KartRiderSuit(), KartRiderGear(), Wheel("kart_wheel", 0.22f, 0.3f)};
}

}  // namespace VehicleModels
