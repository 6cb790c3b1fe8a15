#pragma once
// A long, curving, downhill ground strip like a built piste, for physics tests and benchmarks.
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/types.h"
#include "engine/mesh/mesh.h"

namespace eng::testing {

struct StripSpec {
  int rows = 360;          // segments along the strip
  int columns = 6;         // quads across
  float rowLength = 1.0f;  // metres per segment along the centre line
  float width = 12.0f;
  float turnDegrees = 25.0f;   // heading swings ±turnDegrees ...
  float turnPeriod = 150.0f;   // ... over this many metres
  float slopeDegrees = 12.0f;  // mean downhill slope, varying ±slopeSwing
  float slopeSwing = 5.0f;
  float slopePeriod = 90.0f;
};

struct Strip {
  std::unique_ptr<Mesh> mesh;
  std::vector<Vector3> center;   // centre line, one point per row edge (rows + 1)
  std::vector<Vector3> forward;  // unit horizontal heading at each centre point
  std::vector<float> slope;      // slope angle in radians at each centre point
};

inline Strip MakeStrip(const StripSpec& s) {
  Strip out;
  out.mesh = std::make_unique<Mesh>("Strip");
  Mesh& m = *out.mesh;
  const int cols = s.columns + 1;
  Vector3 p(0.0f);
  for (int r = 0; r <= s.rows; ++r) {
    const float d = static_cast<float>(r) * s.rowLength;
    const float heading = glm::radians(s.turnDegrees) * std::sin(d * 6.2831853f / s.turnPeriod);
    const float slope = glm::radians(s.slopeDegrees + s.slopeSwing * std::sin(d * 6.2831853f / s.slopePeriod));
    const Vector3 fwd(std::sin(heading), 0.0f, std::cos(heading));
    const Vector3 right(std::cos(heading), 0.0f, -std::sin(heading));
    out.center.push_back(p);
    out.forward.push_back(fwd);
    out.slope.push_back(slope);
    for (int c = 0; c < cols; ++c) {
      const float u = static_cast<float>(c) / static_cast<float>(s.columns) - 0.5f;
      m.vertices.push_back(p + right * (u * s.width));
    }
    p += (fwd * std::cos(slope) + Vector3(0, -std::sin(slope), 0)) * s.rowLength;
  }
  std::vector<uint32_t> tris;
  tris.reserve(static_cast<size_t>(s.rows) * s.columns * 6);
  for (int r = 0; r < s.rows; ++r)
    for (int c = 0; c < s.columns; ++c) {
      const uint32_t v00 = static_cast<uint32_t>(r * cols + c), v01 = v00 + 1;
      const uint32_t v10 = v00 + static_cast<uint32_t>(cols), v11 = v10 + 1;
      // Front faces up: cross(b - a, c - a) points to +y.
      tris.insert(tris.end(), {v00, v10, v01, v01, v10, v11});
    }
  m.SetTriangles(std::move(tris), 0);
  m.RecalculateNormals();
  return out;
}

}  // namespace eng::testing
