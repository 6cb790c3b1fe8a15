#pragma once
#include "engine/math/types.h"

// One joint of a trajectory, in the trajectory object's local space. The handles are absolute
// positions: tangeantIn is P2 of the curve ending here, tangeantOut P1 of the curve leaving.
struct TrajectoryPoint {
  eng::Vector3 point{0.0f};
  eng::Vector3 tangeantIn{0.0f};
  eng::Vector3 tangeantOut{0.0f};
  float addHeight = 0.0f;  // extra border drop of the piste mesh near this joint

  bool operator==(const TrajectoryPoint&) const = default;

  template <class V>
  void Reflect(V& v) {
    v("point", point);
    v("tangeantIn", tangeantIn);
    v("tangeantOut", tangeantOut);
    v("addHeight", addHeight);
  }
};
