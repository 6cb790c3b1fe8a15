#pragma once
#include <vector>

#include "engine/core/transform.h"

namespace eng {

class Collider;
class PhysicsSystem;
class Rigidbody;

namespace detail {

// The physics components on one Transform, and the observer that tells the system when it (or
// an ancestor) moves. A transform takes one observer, and a body and several colliders may
// share an object, so they share this record.
struct WatchedTransform final : TransformObserver {
  WatchedTransform(PhysicsSystem& s, Transform& t) : system(&s), transform(&t) {}
  void OnTransformChanged(Transform&) override;
  bool empty() const { return !body && colliders.empty(); }

  PhysicsSystem* system;
  Transform* transform;
  Rigidbody* body = nullptr;
  std::vector<Collider*> colliders;
};

}  // namespace detail
}  // namespace eng
