#pragma once
#include <memory>

#include "engine/math/color.h"
#include "engine/mesh/mesh.h"

// Procedural low-poly vehicles. Every model has its origin on the ground under the vehicle's
// centre, faces +Z, and is split by material: the paint parts are near-white so that the team's
// paint material gives them their colour; the other parts carry their own vertex colours under
// a neutral material.
struct VehicleMeshes {
  std::unique_ptr<eng::Mesh> body;       // paint
  std::unique_ptr<eng::Mesh> frame;      // neutral
  std::unique_ptr<eng::Mesh> riderSuit;  // paint, relative to the rider's seat
  std::unique_ptr<eng::Mesh> riderGear;  // neutral, relative to the rider's seat
  std::unique_ptr<eng::Mesh> wheel;      // neutral, axle along X, centred
};

namespace VehicleModels {

// Colours shared by the vehicles.
inline constexpr eng::Color kPaint{0.96f, 0.96f, 0.96f};
inline constexpr eng::Color kPaintShade{0.78f, 0.78f, 0.80f};
inline constexpr eng::Color kFrame{0.16f, 0.16f, 0.18f};
inline constexpr eng::Color kChrome{0.72f, 0.73f, 0.76f};
inline constexpr eng::Color kTyre{0.07f, 0.07f, 0.08f};
inline constexpr eng::Color kTread{0.24f, 0.24f, 0.26f};
inline constexpr eng::Color kTailLight{1.0f, 0.12f, 0.08f};
inline constexpr eng::Color kHeadLight{1.0f, 0.95f, 0.72f};
inline constexpr eng::Color kHelmet{0.97f, 0.97f, 0.97f};
inline constexpr eng::Color kVisor{0.06f, 0.08f, 0.14f};
inline constexpr eng::Color kSpring{0.98f, 0.78f, 0.10f};

// An open-wheel dune buggy with a roll cage and a tall rear wing; wheels of radius 0.35 at
// (±0.8, 0.35, ±0.85); the rider's seat at (0, 0.55, -0.1).
VehicleMeshes Buggy();
// A quad bike with fenders, racks and handlebars; wheels of radius 0.32 at (±0.62, 0.32, ±0.7);
// the rider's seat at (0, 0.98, -0.25).
VehicleMeshes Quad();
// A snow sled: two steering skis (the "wheel" mesh, centred on its mount) at (±0.5, 0.3, 0.95)
// and a rear track; the rider's seat at (0, 0.8, -0.38).
VehicleMeshes Sled();
// A go-kart low to the ground; wheels of radius 0.22 at (±0.68, 0.22, ±0.78); the seat at
// (0, 0.36, -0.32).
VehicleMeshes Kart();
// A tyre with tread blocks and a spoked rim, so its spin shows.
std::unique_ptr<eng::Mesh> Wheel(const char* name, float radius, float width);
// A coil-over strut, centred, along Y.
std::unique_ptr<eng::Mesh> Strut();

}  // namespace VehicleModels
