/*
 * Fills the position caches of three shapes: points evenly spaced along a smoothed curve, a
 * Poisson scatter in a disk, and a stepped pyramid. Each UpdateCachedPositions ignores the
 * requested indices, builds the complete list in one go and sets computed_. The curve and the
 * pyramid also set it when their settings are rejected.
 */
#include "toolkit/positions/pos_cached_shapes.h"

#include <algorithm>
#include <chrono>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "toolkit/positions/poisson_disk.h"

namespace Ovix::Positions {

int32_t PosShapeCurve::GetMaxCount() const {
  return static_cast<int32_t>(std::max(controlPoints.size(), cachedPositions.size()));
}

void PosShapeCurve::UpdateCachedPositions(int32_t, int32_t) {
  computed_ = true;  // an error is said once, not once per index asked
  if (!(spacing > 0.0f)) {
    eng::Debug::LogError("You must set a spacing > 0", this);
    return;
  }
  if (controlPoints.size() < 2) {
    eng::Debug::LogError("You must set at least 2 control points", this);
    return;
  }
  cachedPositions.clear();
  const std::vector<eng::Vector3> p = Chaikin::Open(controlPoints, chaikinDef);
  // Distance left to the next point, carried across segments. With spacing 2 and two segments of
  // length 3, points fall at 2 on the first, then at 1 and 3 on the second. The curve's start is
  // not added.
  float need = spacing;
  for (size_t i = 1; i < p.size(); ++i) {
    const eng::Vector3 a = p[i - 1], b = p[i];
    float len = glm::length(b - a);
    const float full = len;
    float t = 0;
    while (need <= len) {
      t += need;
      // t is a sum of rounded steps and may pass the segment's end, so it is held at b.
      cachedPositions.push_back(full <= 0.0f || t >= full ? b : a + (b - a) * (t / full));
      len -= need;
      need = spacing;
    }
    need -= len;
  }
}

PosShapePoisson::PosShapePoisson()
    : random_(std::make_unique<MoxaToolkit::SeededRandom>(
          static_cast<int32_t>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff))) {}

void PosShapePoisson::UpdateCachedPositions(int32_t, int32_t) {
  // A non-zero seed restarts the generator, so each rebuild gives the same layout for the same
  // settings. With 0 the sequence runs on from the clock-seeded start.
  if (seed != 0) random_ = std::make_unique<MoxaToolkit::SeededRandom>(seed);
  const std::vector<eng::Vector2> pts =
      PoissonDisk::ComputePositionsInRadius(maxRadius, *random_, spaceBetweenPositions, 3);
  cachedPositions.clear();
  cachedPositions.reserve(pts.size());
  // The scatter lies flat: its second coordinate becomes z.
  for (const eng::Vector2& q : pts) cachedPositions.emplace_back(q.x, 0.0f, q.y);
  computed_ = true;
}

// Rebuilds at once rather than on the next request.
void PosShapePoisson::ResetCache(int32_t startIndex) {
  PositionsDef::ResetCache(startIndex);
  UpdateCachedPositions(static_cast<int32_t>(cachedPositions.size()), 100);
}

void PosShapePyramidalStairs::UpdateCachedPositions(int32_t, int32_t) {
  computed_ = true;
  cachedPositions.clear();
  if (!(zSpacing > 0.0f) || maxZBack < 0 || maxZBack > kMaxZBack) {
    eng::Debug::LogError("Positions " + gameObject().name() + ": stairs need zSpacing > 0 and maxZBack from 0 to " +
                             std::to_string(kMaxZBack),
                         this);
    return;
  }
  cachedPositions.emplace_back(0.0f);
  eng::Vector3 o(0.0f);
  // Each pass adds the points for one more row back. With all spacings at 1, the first adds 4
  // points and the second 9, for 14 with the origin.
  for (int32_t i = 0; i < maxZBack; ++i) {
    o.z -= zSpacing;
    cachedPositions.push_back(o);
    FillToTop(o);
  }
}

// Climbs from q one stair at a time until z reaches 0, adding the side points of each level before
// stepping up.
void PosShapePyramidalStairs::FillToTop(eng::Vector3 q) {
  while (q.z < 0) {
    FillSides(q);
    q.y += ySpacing;
    q.z += zSpacing;
    cachedPositions.push_back(q);
  }
}

// Runs two diagonals forward from q at constant height, one to each side, until they reach z = 0.
void PosShapePyramidalStairs::FillSides(eng::Vector3 q) {
  eng::Vector3 l = q, m = q;
  while (m.z < 0) {
    l.z += zSpacing;
    l.x -= xSpacing;
    cachedPositions.push_back(l);
    m.x += xSpacing;
    m.z += zSpacing;
    cachedPositions.push_back(m);
  }
}

}  // namespace Ovix::Positions
