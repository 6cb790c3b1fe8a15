/*
 * Builds the meshes of the quad and its rider from boxes, beams, cylinders and spheres, and Quad()
 * hands them out as one set with the wheel. The parts are split by colour: body and suit use the
 * paint colours, while frame and gear keep colours of their own. Vehicle parts share one set of
 * coordinates and rider parts another, relative to the seat, so moving a piece in one mesh can
 * mean moving its neighbour in the other.
 */
#include "engine/mesh/mesh_assembly.h"
#include "rider/skin/vehicle_models.h"

namespace VehicleModels {

namespace {

std::unique_ptr<eng::Mesh> QuadBody() {
  MeshAssembly a;
  a.Box({0.92f, 0.22f, 0.56f}, kPaint, {0, 0.74f, 0.62f}, {-6, 0, 0});  // front cowl
  a.Box({0.86f, 0.2f, 0.56f}, kPaint, {0, 0.74f, -0.64f});              // rear body
  a.Box({0.46f, 0.28f, 0.55f}, kPaint, {0, 0.88f, 0.22f});              // tank
  // x is the real sideways position here, so the side panels below scale it: 0.62 * 0.42 puts them
  // at about 0.26.
  for (float x : {0.62f, -0.62f}) {
    a.Box({0.44f, 0.07f, 0.72f}, kPaint, {x, 0.76f, 0.7f}, {-8, 0, 0});  // fenders
    a.Box({0.44f, 0.07f, 0.72f}, kPaint, {x, 0.76f, -0.7f}, {8, 0, 0});
    a.Box({0.46f, 0.04f, 0.2f}, kPaintShade, {x, 0.75f, 1.05f}, {30, 0, 0});  // fender lips
    a.Box({0.46f, 0.04f, 0.2f}, kPaintShade, {x, 0.75f, -1.05f}, {-30, 0, 0});
    a.Box({0.1f, 0.28f, 0.62f}, kPaint, {x * 0.42f, 0.6f, -0.12f});  // side panels
  }
  // The tank's top is at 0.88 + 0.14 = 1.02, so a strip centred there is half sunk and shows 0.025
  // above it.
  a.Box({0.5f, 0.05f, 0.1f}, kPaintShade, {0, 1.02f, 0.22f});  // tank strip
  return a.Build("quad_body");
}

std::unique_ptr<eng::Mesh> QuadFrame() {
  MeshAssembly a;
  a.Box({0.32f, 0.16f, 1.5f}, kFrame, {0, 0.46f, 0});                   // spine
  a.Box({0.42f, 0.13f, 0.68f}, kTyre, {0, 1.0f, -0.32f});               // seat
  a.Beam({0, 0.82f, 0.58f}, {0, 1.18f, 0.44f}, 0.06f, kFrame);          // steering column
  a.Cylinder(0.03f, 0.86f, kChrome, {0, 1.19f, 0.44f}, {0, 0, 90}, 8);  // handlebar
  // The grips are thicker than the bar and reach 0.45 from the middle, past its end at 0.43, so
  // they cover the tips.
  a.Cylinder(0.045f, 0.14f, kTyre, {0.38f, 1.19f, 0.44f}, {0, 0, 90}, 8);
  a.Cylinder(0.045f, 0.14f, kTyre, {-0.38f, 1.19f, 0.44f}, {0, 0, 90}, 8);
  // Racks front and back: the back one is what the chase camera sees first.
  a.Box({0.72f, 0.04f, 0.32f}, kChrome, {0, 0.9f, 0.7f});
  a.Box({0.78f, 0.04f, 0.42f}, kChrome, {0, 0.9f, -0.72f});
  for (float x : {0.38f, -0.38f}) {
    a.Beam({x, 0.9f, -0.5f}, {x, 1.0f, -0.95f}, 0.04f, kChrome);
    a.Beam({x, 0.84f, -0.5f}, {x, 0.9f, -0.5f}, 0.04f, kChrome);
  }
  // Joins the raised rear ends of the two side rails.
  a.Beam({0.38f, 1.0f, -0.95f}, {-0.38f, 1.0f, -0.95f}, 0.04f, kChrome);
  // Suspension arms and footrests.
  for (float x : {1.0f, -1.0f}) {
    // The inner ends at 0.14 lie inside the spine, whose half width is 0.16, so no gap shows.
    for (float z : {0.7f, -0.7f}) a.Beam({x * 0.14f, 0.44f, z}, {x * 0.5f, 0.36f, z}, 0.07f, kFrame);
    a.Box({0.22f, 0.04f, 0.36f}, kFrame, {x * 0.34f, 0.42f, -0.06f});
  }
  a.Box({0.34f, 0.12f, 0.05f}, kHeadLight, {0, 0.78f, 0.9f}, {-6, 0, 0});
  a.Box({0.1f, 0.1f, 0.05f}, kHeadLight, {0, 0.96f, 0.58f});
  a.Box({0.22f, 0.09f, 0.04f}, kTailLight, {0, 0.74f, -0.93f});
  // One exhaust on the right, one on the left, under the rack.
  a.Cylinder(0.07f, 0.38f, kChrome, {0.28f, 0.6f, -0.96f}, {90, 0, 0}, 10);
  a.Cylinder(0.07f, 0.38f, kChrome, {-0.28f, 0.6f, -0.96f}, {90, 0, 0}, 10);
  // Thinner than the pipe but 0.01 longer, so a dark disc stands out 0.005 at each end and looks
  // like the opening.
  a.Cylinder(0.045f, 0.39f, kTyre, {0.28f, 0.6f, -0.96f}, {90, 0, 0}, 8);
  a.Cylinder(0.045f, 0.39f, kTyre, {-0.28f, 0.6f, -0.96f}, {90, 0, 0}, 8);
  return a.Build("quad_frame");
}

// Astride, leaning forward over the bars; relative to the seat.
std::unique_ptr<eng::Mesh> QuadRiderSuit() {
  MeshAssembly a;
  a.Box({0.44f, 0.52f, 0.28f}, kPaint, {0, 0.34f, 0.06f}, {22, 0, 0});  // torso
  for (float x : {1.0f, -1.0f}) {
    // The thigh ends at the point where the shin begins; keep the two equal or the knee comes
    // apart.
    a.Beam({x * 0.14f, 0.08f, -0.02f}, {x * 0.24f, 0.0f, 0.38f}, 0.15f, kPaint);  // thigh
    a.Beam({x * 0.24f, 0.0f, 0.38f}, {x * 0.32f, -0.5f, 0.24f}, 0.13f, kPaint);   // shin
    a.Beam({x * 0.22f, 0.54f, 0.18f}, {x * 0.38f, 0.21f, 0.66f}, 0.11f, kPaint);  // arm
  }
  // Part of the suit because it is painted, though it sits on the helmet built in QuadRiderGear().
  a.Box({0.07f, 0.05f, 0.34f}, kPaint, {0, 0.98f, 0.3f}, {12, 0, 0});  // helmet crest
  return a.Build("quad_rider_suit");
}

std::unique_ptr<eng::Mesh> QuadRiderGear() {
  MeshAssembly a;
  a.Sphere(0.2f, kHelmet, {0, 0.8f, 0.28f});
  a.Box({0.28f, 0.1f, 0.08f}, kVisor, {0, 0.81f, 0.46f});
  for (float x : {1.0f, -1.0f}) {
    // Gloves and boots sit at the ends of the suit's arms and shins, so a change of pose there has
    // to be repeated here.
    a.Sphere(0.065f, kFrame, {x * 0.38f, 0.21f, 0.69f});              // glove
    a.Box({0.15f, 0.12f, 0.28f}, kFrame, {x * 0.33f, -0.55f, 0.3f});  // boot
  }
  return a.Build("quad_rider_gear");
}

}  // namespace

// The values are matched to the fields by position, and the first four have the same type, so
// swapping two would still compile.
VehicleMeshes Quad() {
  return {QuadBody(), QuadFrame(), QuadRiderSuit(), QuadRiderGear(), Wheel("quad_wheel", 0.32f, 0.34f)};
}

}  // namespace VehicleModels
