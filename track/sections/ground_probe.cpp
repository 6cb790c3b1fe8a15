/*
 * Finds ground from 100 units above to 50 below a point, and turns a surface normal into the
 * rotation that stands an object on it.
 */
#include "track/sections/ground_probe.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/physics/physics.h"

bool ProbeGround(const eng::Vector3& p, int layerMask, eng::RaycastHit& hit) {
  return eng::Physics::Raycast(p + eng::Vector3(0, 100, 0), eng::Vector3(0, -1, 0), 150.0f, layerMask, hit);
}

eng::Quaternion RotationUpTo(const eng::Vector3& n) {
  const float len = glm::length(n);
  if (len <= 0.0f) return eng::Quaternion(1, 0, 0, 0);
  return glm::rotation(eng::Vector3(0, 1, 0), n / len);
}
