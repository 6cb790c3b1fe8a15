#pragma once
#include "engine/math/types.h"
#include "engine/physics/raycast_hit.h"

// The one downward ground probe of the track: a ray from p raised by 100 units straight down,
// at most 150 units, against layerMask.
bool ProbeGround(const eng::Vector3& p, int layerMask, eng::RaycastHit& hit);

// The rotation that turns the up axis onto n (identity for a zero normal).
eng::Quaternion RotationUpTo(const eng::Vector3& n);
