#include "engine/mesh/mesh_assembly.h"
#include "rider/skin/vehicle_models.h"

namespace VehicleModels {

namespace {

// A snow sled: a long hood over two steering skis, a rear track and a windscreen; the rider
// kneels up on the seat.
std::unique_ptr<eng::Mesh> SledBody() {
  MeshAssembly a;
  a.Box({0.8f, 0.26f, 0.9f}, kPaint, {0, 0.5f, 0.7f}, {-10, 0, 0});    // hood, sloping to the nose
  a.Box({0.62f, 0.18f, 0.4f}, kPaint, {0, 0.42f, 1.2f}, {-24, 0, 0});  // nose
  a.Box({0.96f, 0.26f, 1.1f}, kPaint, {0, 0.52f, -0.35f});             // tunnel over the track
  a.Box({1.2f, 0.07f, 1.12f}, kPaint, {0, 0.4f, -0.35f});              // running boards
  for (float x : {1.0f, -1.0f}) a.Box({0.04f, 0.12f, 1.12f}, kPaintShade, {x * 0.6f, 0.42f, -0.35f});  // their rims
  for (float x : {1.0f, -1.0f}) a.Box({0.05f, 0.16f, 0.8f}, kPaintShade, {x * 0.42f, 0.58f, 0.62f}, {-10, 0, 0});
  a.Box({0.5f, 0.08f, 0.3f}, kPaintShade, {0, 0.66f, 0.78f}, {-10, 0, 0});  // hood vent
  a.Box({0.8f, 0.28f, 0.34f}, kPaint, {0, 0.74f, -0.95f}, {-12, 0, 0});     // tail box behind the seat
  return a.Build("sled_body");
}

std::unique_ptr<eng::Mesh> SledFrame() {
  MeshAssembly a;
  // The track under the tunnel: a dark belt with lighter cleats.
  a.Box({0.56f, 0.3f, 1.3f}, kTyre, {0, 0.2f, -0.42f});
  for (int i = 0; i < 8; ++i) a.Box({0.58f, 0.05f, 0.06f}, kTread, {0, 0.05f, -1.02f + 0.17f * static_cast<float>(i)});
  a.Cylinder(0.15f, 0.6f, kFrame, {0, 0.2f, 0.22f}, {0, 0, 90}, 10);                  // front wheel of the track
  a.Cylinder(0.15f, 0.6f, kFrame, {0, 0.2f, -1.06f}, {0, 0, 90}, 10);                 // rear one
  a.Box({0.44f, 0.16f, 0.7f}, kTyre, {0, 0.72f, -0.38f});                             // seat
  a.Box({0.72f, 0.3f, 0.04f}, {0.7f, 0.85f, 0.95f}, {0, 0.86f, 0.36f}, {-30, 0, 0});  // windscreen
  a.Beam({0, 0.66f, 0.28f}, {0, 0.88f, 0.18f}, 0.05f, kFrame);                        // bar riser
  a.Cylinder(0.03f, 0.78f, kChrome, {0, 0.89f, 0.18f}, {0, 0, 90}, 8);                // handlebar
  for (float x : {1.0f, -1.0f}) {
    a.Cylinder(0.045f, 0.14f, kTyre, {x * 0.34f, 0.89f, 0.18f}, {0, 0, 90}, 8);
    a.Beam({x * 0.18f, 0.4f, 0.85f}, {x * 0.5f, 0.3f, 0.95f}, 0.06f, kFrame);  // ski arms
  }
  a.Box({0.36f, 0.1f, 0.05f}, kHeadLight, {0, 0.5f, 1.36f}, {-24, 0, 0});
  a.Box({0.3f, 0.08f, 0.04f}, kTailLight, {0, 0.56f, -0.92f});
  // A snow flap at the back, and the single exhaust the boost leaves from.
  a.Box({0.86f, 0.4f, 0.03f}, kFrame, {0, 0.26f, -1.16f});
  a.Cylinder(0.07f, 0.3f, kChrome, {0.26f, 0.5f, -0.98f}, {90, 0, 0}, 10);
  a.Cylinder(0.045f, 0.31f, kTyre, {0.26f, 0.5f, -0.98f}, {90, 0, 0}, 8);
  return a.Build("sled_frame");
}

// Kneeling up on the seat, leaning into the bars; relative to the seat.
std::unique_ptr<eng::Mesh> SledRiderSuit() {
  MeshAssembly a;
  a.Box({0.44f, 0.5f, 0.28f}, kPaint, {0, 0.36f, 0.08f}, {26, 0, 0});  // torso
  for (float x : {1.0f, -1.0f}) {
    a.Beam({x * 0.14f, 0.08f, 0.0f}, {x * 0.2f, -0.04f, 0.34f}, 0.15f, kPaint);  // thigh
    a.Beam({x * 0.2f, -0.04f, 0.34f}, {x * 0.28f, -0.3f, 0.1f}, 0.13f, kPaint);  // shin to the board
    a.Beam({x * 0.22f, 0.54f, 0.2f}, {x * 0.34f, 0.18f, 0.56f}, 0.11f, kPaint);  // arm
  }
  a.Box({0.07f, 0.05f, 0.34f}, kPaint, {0, 0.98f, 0.34f}, {14, 0, 0});  // helmet crest
  return a.Build("sled_rider_suit");
}

std::unique_ptr<eng::Mesh> SledRiderGear() {
  MeshAssembly a;
  a.Sphere(0.2f, kHelmet, {0, 0.8f, 0.3f});
  a.Box({0.3f, 0.12f, 0.1f}, {0.95f, 0.6f, 0.1f}, {0, 0.82f, 0.48f});  // goggles, orange lenses
  for (float x : {1.0f, -1.0f}) {
    a.Sphere(0.07f, kFrame, {x * 0.34f, 0.18f, 0.58f});               // mitten
    a.Box({0.16f, 0.14f, 0.3f}, kFrame, {x * 0.28f, -0.33f, 0.06f});  // snow boot
  }
  return a.Build("sled_rider_gear");
}

// A ski: a flat blade turned up at the front, on a short leg; centred on its mount.
std::unique_ptr<eng::Mesh> SledSki() {
  MeshAssembly a;
  a.Box({0.16f, 0.04f, 0.8f}, kChrome, {0, -0.18f, 0});
  a.Box({0.16f, 0.04f, 0.22f}, kChrome, {0, -0.12f, 0.46f}, {-35, 0, 0});
  a.Box({0.05f, 0.18f, 0.05f}, kFrame, {0, -0.08f, 0});
  return a.Build("sled_ski");
}

}  // namespace

VehicleMeshes Sled() { return {SledBody(), SledFrame(), SledRiderSuit(), SledRiderGear(), SledSki()}; }

}  // namespace VehicleModels
