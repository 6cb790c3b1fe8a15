#include "engine/mesh/mesh_assembly.h"
#include "engine/mesh/mesh_kit.h"
#include "rider/skin/vehicle_models.h"

namespace VehicleModels {

namespace {

std::unique_ptr<eng::Mesh> BuggyBody() {
  MeshAssembly a;
  a.Box({1.0f, 0.22f, 2.1f}, kPaint, {0, 0.42f, 0});                   // tub
  a.Box({0.82f, 0.16f, 0.62f}, kPaint, {0, 0.5f, 1.12f}, {12, 0, 0});  // nose, sloping down
  a.Box({0.24f, 0.3f, 1.1f}, kPaint, {0.56f, 0.56f, 0.05f});           // side pods
  a.Box({0.24f, 0.3f, 1.1f}, kPaint, {-0.56f, 0.56f, 0.05f});
  a.Box({0.06f, 0.05f, 1.12f}, kPaintShade, {0.69f, 0.56f, 0.05f});  // pod trims
  a.Box({0.06f, 0.05f, 1.12f}, kPaintShade, {-0.69f, 0.56f, 0.05f});
  a.Box({0.84f, 0.4f, 0.62f}, kPaint, {0, 0.72f, -0.76f});             // engine cover
  a.Box({0.6f, 0.06f, 0.5f}, kPaintShade, {0, 0.94f, -0.78f});         // its intake
  a.Box({1.6f, 0.07f, 0.42f}, kPaint, {0, 1.4f, -1.06f}, {-6, 0, 0});  // rear wing
  a.Box({0.05f, 0.34f, 0.5f}, kPaintShade, {0.8f, 1.32f, -1.06f});     // wing end plates
  a.Box({0.05f, 0.34f, 0.5f}, kPaintShade, {-0.8f, 1.32f, -1.06f});
  return a.Build("buggy_body");
}

std::unique_ptr<eng::Mesh> BuggyFrame() {
  MeshAssembly a;
  const float t = 0.07f;
  // Roll cage: a hoop behind the seat and two bars down to the front of the tub.
  a.Beam({0.4f, 0.55f, -0.38f}, {0.4f, 1.45f, -0.38f}, t, kFrame);
  a.Beam({-0.4f, 0.55f, -0.38f}, {-0.4f, 1.45f, -0.38f}, t, kFrame);
  a.Beam({0.43f, 1.45f, -0.38f}, {-0.43f, 1.45f, -0.38f}, t, kFrame);
  a.Beam({0.4f, 1.45f, -0.38f}, {0.42f, 0.58f, 0.62f}, t, kFrame);
  a.Beam({-0.4f, 1.45f, -0.38f}, {-0.42f, 0.58f, 0.62f}, t, kFrame);
  // Wing struts.
  a.Beam({0.3f, 0.9f, -0.95f}, {0.3f, 1.38f, -1.05f}, 0.06f, kFrame);
  a.Beam({-0.3f, 0.9f, -0.95f}, {-0.3f, 1.38f, -1.05f}, 0.06f, kFrame);
  // Suspension arms out to the wheels.
  for (float x : {1.0f, -1.0f})
    for (float z : {0.85f, -0.85f}) a.Beam({x * 0.45f, 0.4f, z}, {x * 0.66f, 0.38f, z}, 0.08f, kFrame);
  // Seat back, steering wheel and column.
  a.Box({0.56f, 0.52f, 0.1f}, kFrame, {0, 0.8f, -0.44f}, {-8, 0, 0});
  a.Beam({0, 0.6f, 0.75f}, {0, 0.92f, 0.38f}, 0.05f, kFrame);
  a.Add(eng::MeshKit::Torus(0.15f, 0.03f, 14, 6, kFrame), {0, 0.95f, 0.36f}, {-55, 0, 0});
  // Exhausts (the boost flames leave from their tips) and lights.
  a.Cylinder(0.075f, 0.4f, kChrome, {0.22f, 0.62f, -1.12f}, {90, 0, 0}, 10);
  a.Cylinder(0.075f, 0.4f, kChrome, {-0.22f, 0.62f, -1.12f}, {90, 0, 0}, 10);
  a.Cylinder(0.05f, 0.41f, kTyre, {0.22f, 0.62f, -1.12f}, {90, 0, 0}, 8);
  a.Cylinder(0.05f, 0.41f, kTyre, {-0.22f, 0.62f, -1.12f}, {90, 0, 0}, 8);
  a.Box({0.24f, 0.1f, 0.04f}, kTailLight, {0.34f, 0.44f, -1.06f});
  a.Box({0.24f, 0.1f, 0.04f}, kTailLight, {-0.34f, 0.44f, -1.06f});
  a.Box({0.18f, 0.1f, 0.05f}, kHeadLight, {0.24f, 0.52f, 1.42f}, {12, 0, 0});
  a.Box({0.18f, 0.1f, 0.05f}, kHeadLight, {-0.24f, 0.52f, 1.42f}, {12, 0, 0});
  return a.Build("buggy_frame");
}

// Seated, leaning back a little, hands on the wheel; relative to the seat.
std::unique_ptr<eng::Mesh> BuggyRiderSuit() {
  MeshAssembly a;
  a.Box({0.44f, 0.5f, 0.28f}, kPaint, {0, 0.33f, -0.02f}, {-8, 0, 0});  // torso
  a.Box({0.36f, 0.16f, 0.5f}, kPaint, {0, 0.08f, 0.2f});                // thighs
  a.Beam({0.22f, 0.52f, 0.02f}, {0.15f, 0.4f, 0.44f}, 0.11f, kPaint);   // arms
  a.Beam({-0.22f, 0.52f, 0.02f}, {-0.15f, 0.4f, 0.44f}, 0.11f, kPaint);
  a.Box({0.07f, 0.05f, 0.34f}, kPaint, {0, 0.98f, -0.02f});  // helmet crest
  return a.Build("buggy_rider_suit");
}

std::unique_ptr<eng::Mesh> BuggyRiderGear() {
  MeshAssembly a;
  a.Sphere(0.2f, kHelmet, {0, 0.8f, -0.02f});
  a.Box({0.28f, 0.1f, 0.08f}, kVisor, {0, 0.82f, 0.15f});
  a.Sphere(0.065f, kFrame, {0.15f, 0.4f, 0.46f});  // gloves
  a.Sphere(0.065f, kFrame, {-0.15f, 0.4f, 0.46f});
  a.Box({0.46f, 0.08f, 0.3f}, kFrame, {0, 0.6f, -0.02f});  // harness
  return a.Build("buggy_rider_gear");
}

}  // namespace

VehicleMeshes Buggy() {
  return {BuggyBody(), BuggyFrame(), BuggyRiderSuit(), BuggyRiderGear(), Wheel("buggy_wheel", 0.35f, 0.3f)};
}

}  // namespace VehicleModels
