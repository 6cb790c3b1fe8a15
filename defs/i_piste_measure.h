#pragma once
#include <cstdint>

#include "engine/math/types.h"

// How far down the piste a point is, measured along the piste's centre line from the level's
// start. The track owns the line; the racers, the match and the screens count distance, progress
// and pay through this, so a turning level counts what was ridden rather than its extent in Z.
class IPisteMeasure {
 public:
  // Distance along the centre line of its point nearest p (horizontally). hint is the caller's
  // cursor on the line (start at -1): the search begins there, so a rider costs a few steps a
  // frame, and it is moved to where p was found.
  virtual float DistanceAlong(const eng::Vector3& p, int32_t& hint) const = 0;
  // The centre line's point at a distance, clamped to the line.
  virtual eng::Vector3 PointAt(float distance) const = 0;
  // The horizontal unit direction of the piste at a distance ((0, 0, 1) on an empty line).
  virtual eng::Vector3 DirectionAt(float distance) const = 0;
  virtual float Length() const = 0;

 protected:
  ~IPisteMeasure() = default;
};
