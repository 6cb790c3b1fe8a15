#pragma once
// How the physics system tags its Bullet objects, shared by the step and the queries.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace eng::bt {

// btCollisionObject user index: what its user pointer points at.
constexpr int kCollider = 1;  // a Collider (static object or trigger ghost)
constexpr int kBody = 2;      // a Rigidbody (its compound holds the parts)

inline bool IsGhost(const btCollisionObject* o) { return o->getInternalType() == btCollisionObject::CO_GHOST_OBJECT; }

// The body an object moves with, or null for static objects.
inline Rigidbody* OwnerBody(const btCollisionObject* o) {
  if (o->getUserIndex() == kBody) return static_cast<Rigidbody*>(o->getUserPointer());
  if (o->getUserIndex() == kCollider) return static_cast<Collider*>(o->getUserPointer())->attachedRigidbody();
  return nullptr;
}

// The collider a contact or ray hit belongs to. Compound parts are told apart by the index
// Bullet reports (partId -1, index = child); a mesh part reports its triangle instead, so a hit
// with a part id is given to the body's first mesh part.
inline Collider* ColliderOf(const btCollisionObject* o, int partId, int index) {
  if (o->getUserIndex() == kCollider) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != kBody) return nullptr;
  const auto* compound = static_cast<const btCompoundShape*>(o->getCollisionShape());
  const int n = compound->getNumChildShapes();
  if (partId < 0 && index >= 0 && index < n)
    return static_cast<Collider*>(compound->getChildShape(index)->getUserPointer());
  for (int i = 0; i < n; ++i)
    if (compound->getChildShape(i)->isConcave())
      return static_cast<Collider*>(compound->getChildShape(i)->getUserPointer());
  return nullptr;
}

}  // namespace eng::bt
