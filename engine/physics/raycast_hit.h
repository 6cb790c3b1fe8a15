#pragma once
#include "engine/core/object.h"
#include "engine/math/types.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;

// What a ray cast hit: the nearest surface point along the ray.
struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};    // unit, facing the ray's origin side
  float distance = 0;      // from the ray's origin to point
  int triangleIndex = -1;  // mesh triangle (Mesh::triangles() order) for mesh colliders, else -1
  ObjectRef<Collider> collider;

  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

}  // namespace eng
