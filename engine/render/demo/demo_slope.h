#pragma once
#include <memory>

#include "engine/math/types.h"
#include "engine/mesh/mesh.h"

namespace eng::demo {

// The demo's curved slope: a centre line that winds left and right while it descends along +Z,
// with a bump that climbs for a while, and a piste strip with sloping borders along it.
struct DemoSlope {
  float length = 420.0f;
  float pisteWidth = 10.0f;
  float borderWidth = 5.0f;
  float borderDrop = 3.0f;
  float step = 2.0f;  // metres between cross-sections

  Vector3 Centre(float z) const;
  // Unit direction of travel at z.
  Vector3 Tangent(float z) const;
  // Signed slope angle in degrees (negative going down), the rule the landing judge uses.
  float SlopeAngle(float z) const;

  // Submesh 0: the piste, vertex colours r/g/b = good/normal/bad slope (for the Ground shader);
  // submesh 1: the borders, vertex colours from snow at the piste edge to rock at the foot.
  std::unique_ptr<Mesh> BuildMesh() const;
};

}  // namespace eng::demo
