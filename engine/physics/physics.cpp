/*
 * Forwards the static Physics calls to the physics system of the current world. Queries work
 * without a world or system and then report no hit or the default gravity, whereas setting gravity
 * adds the system if the world has none.
 */
#include "engine/physics/physics.h"

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace eng {

namespace {
PhysicsSystem* Current() {
  World* w = World::Current();
  return w ? w->GetSystem<PhysicsSystem>() : nullptr;
}
}  // namespace

Vector3 Physics::gravity() {
  PhysicsSystem* s = Current();
  return s ? s->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::set_gravity(const Vector3& g) {
  // Uses Of rather than Current, so gravity set before the first physics component is kept;
  // without a world the call does nothing.
  if (World* w = World::Current()) PhysicsSystem::Of(*w).set_gravity(g);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit& hitInfo) {
  // Cleared first, so the caller holds no old hit even when there is no system to ask.
  hitInfo = RaycastHit{};
  PhysicsSystem* s = Current();
  return s && s->Raycast(origin, direction, maxDistance, layerMask, &hitInfo);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask) {
  return Raycast(origin, direction, maxDistance, layerMask, hitInfo);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
  PhysicsSystem* s = Current();
  return s && s->Raycast(origin, direction, maxDistance, layerMask, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask) {
  return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hitInfo);
}

void Physics::SyncTransforms() {
  if (PhysicsSystem* s = Current()) s->SyncTransforms();
}

}  // namespace eng
