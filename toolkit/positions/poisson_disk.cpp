/*
 * Scatters points that keep a minimum distance from each other. Attempt does the search for both
 * entry points: it tries evenly spaced angles on a circle around a given point and takes the first
 * free spot. ComputeNewPosition tests against the whole list, while ComputePositionsInRadius grows
 * a list outward from the origin and uses Grid to test nearby points. Results depend on the state
 * of the random generator passed in, which each search advances.
 */
#include "toolkit/positions/poisson_disk.h"

#include <cmath>
#include <unordered_map>

namespace Ovix::Positions {

namespace {

// Buckets of side `cell` so that a candidate is checked against its neighbours only; the
// answer is the same as checking every point.
class Grid {
 public:
  explicit Grid(float cell) : cell_(cell) {}
  void Add(eng::Vector2 p, size_t i) { cells_[Key(p)].push_back(i); }
  // Looking one cell around is enough only while the radius is no larger than the cell side; here
  // both are the same distance. A point exactly at the radius counts as free.
  bool Free(const std::vector<eng::Vector2>& pts, eng::Vector2 c, float r2) const {
    const auto [cx, cy] = Cell(c);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy) {
        auto it = cells_.find(Pack(cx + dx, cy + dy));
        if (it == cells_.end()) continue;
        for (size_t i : it->second) {
          const eng::Vector2 d = pts[i] - c;
          if (d.x * d.x + d.y * d.y < r2) return false;
        }
      }
    return true;
  }

 private:
  std::pair<int64_t, int64_t> Cell(eng::Vector2 p) const {
    return {static_cast<int64_t>(std::floor(p.x / cell_)), static_cast<int64_t>(std::floor(p.y / cell_))};
  }
  // x takes the high 32 bits and y the low ones. The mask stops the sign bits of a negative y from
  // spilling into x: (1, -1) packs to 0x1ffffffff.
  static int64_t Pack(int64_t x, int64_t y) { return (x << 32) ^ (y & 0xffffffff); }
  int64_t Key(eng::Vector2 p) const {
    const auto [x, y] = Cell(p);
    return Pack(x, y);
  }
  float cell_;
  std::unordered_map<int64_t, std::vector<size_t>> cells_;
};

bool Attempt(const std::vector<eng::Vector2>& existing, eng::Vector2 near, float radius, int32_t nbAttempts,
             MoxaToolkit::SeededRandom& random, eng::Vector2& out, const Grid* grid) {
  // One draw per call, however many attempts follow; it sets the starting angle. With 3 attempts
  // and a draw of 2^30, the start is half a turn and the angles are 180, 300 and 420 degrees.
  const double u = static_cast<double>(random.Next(0, 2147483647));
  const float r2 = radius * radius;
  for (int32_t i = 0; i < nbAttempts; ++i) {
    const double angle = (u * std::ldexp(1.0, -31) + static_cast<double>(i) / nbAttempts) * 2.0 * M_PI;
    // The extra 0.001 leaves a margin for rounding, since `near` may itself be among the points
    // tested.
    const eng::Vector2 c = near + (radius + 0.001f) * eng::Vector2(static_cast<float>(std::cos(angle)),
                                                                   static_cast<float>(std::sin(angle)));
    bool free = true;
    if (grid) {
      free = grid->Free(existing, c, r2);
    } else {
      for (const eng::Vector2& e : existing) {
        const eng::Vector2 d = e - c;
        if (d.x * d.x + d.y * d.y < r2) {
          free = false;
          break;
        }
      }
    }
    if (free) {
      out = c;
      return true;
    }
  }
  // Zero is also a possible position, so callers must go by the return value.
  out = eng::Vector2(0);
  return false;
}

}  // namespace

PoissonDisk::Result PoissonDisk::ComputeNewPosition(const std::vector<eng::Vector2>& existingPoints,
                                                    eng::Vector2 nearPoint, float radius, int32_t nbAttempts,
                                                    MoxaToolkit::SeededRandom& random, eng::Vector2& out) {
  return Attempt(existingPoints, nearPoint, radius, nbAttempts, random, out, nullptr) ? Result::Success
                                                                                      : Result::NotFound;
}

std::vector<eng::Vector2> PoissonDisk::ComputePositionsInRadius(float radiusMax, MoxaToolkit::SeededRandom& random,
                                                                float distance, int32_t nbAttempts) {
  std::vector<eng::Vector2> pts{eng::Vector2(0)};
  // The negated comparisons turn away NaN as well.
  if (!(distance > 0.0f) || !(radiusMax > 0.0f) || nbAttempts <= 0) return pts;
  // A disk of radius R holds at most about (R + d)^2 / (d / 2)^2 points d apart.
  const double bound = std::pow((radiusMax + distance) / (distance * 0.5), 2.0);
  // Radius 10 with spacing 1 gives (11 / 0.5)^2 = 484 and goes ahead; spacing 0.01 gives about 4
  // million and stops here.
  if (bound > static_cast<double>(kMaxPoints)) return pts;
  Grid grid(distance);
  grid.Add(pts[0], 0);
  const float max2 = radiusMax * radiusMax;
  size_t cursor = 0;
  eng::Vector2 p;
  while (cursor < pts.size()) {
    // A candidate outside the disk ends this point's turn just as a failed search does. After a
    // success the cursor stays, so the same point is tried again with a fresh angle.
    if (!Attempt(pts, pts[cursor], distance, nbAttempts, random, p, &grid) || p.x * p.x + p.y * p.y > max2) {
      ++cursor;
      continue;
    }
    // The index is taken before the append, so it matches the slot p is about to get.
    grid.Add(p, pts.size());
    pts.push_back(p);
  }
  return pts;
}

}  // namespace Ovix::Positions
