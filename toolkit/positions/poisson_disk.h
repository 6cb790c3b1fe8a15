#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/types.h"
#include "toolkit/random/seeded_random.h"

namespace Ovix::Positions {

// Poisson-disk sampling grown from the origin: every point at least `distance` from the others.
struct PoissonDisk {
  enum class Result : int32_t { Success = 0, NotFound = 1 };
  // Disks needing more points than this are refused (a tiny spacing in a wide disk).
  static constexpr int64_t kMaxPoints = 1'000'000;

  // A point at radius (+0.001) around nearPoint, at least `radius` from every existing one.
  static Result ComputeNewPosition(const std::vector<eng::Vector2>& existingPoints, eng::Vector2 nearPoint,
                                   float radius, int32_t nbAttempts, MoxaToolkit::SeededRandom& random,
                                   eng::Vector2& out);
  // Always holds the origin. A spacing that is not positive, or one so small that the disk
  // would need more than kMaxPoints, gives the origin alone.
  static std::vector<eng::Vector2> ComputePositionsInRadius(float radiusMax, MoxaToolkit::SeededRandom& random,
                                                            float distanceBetweenPositions, int32_t nbAttempts);
};

}  // namespace Ovix::Positions
