/*
 * Both accessors resolve the collider handle when called and return null if it no longer refers to
 * one.
 */
#include "engine/physics/raycast_hit.h"

#include "engine/physics/collider.h"

namespace eng {

Transform* RaycastHit::transform() const {
  Collider* c = collider.get();
  return c ? &c->transform() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
  Collider* c = collider.get();
  return c ? c->attachedRigidbody() : nullptr;
}

}  // namespace eng
