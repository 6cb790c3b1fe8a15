#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_objects.h"
#include "engine/physics/dynamics_world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/raycast_hit.h"

namespace eng {

namespace {
// Nearest hit on a non-trigger collider whose layer is in the mask.
struct NearestHit : btCollisionWorld::RayResultCallback {
  explicit NearestHit(int mask) : mask(static_cast<unsigned>(mask)) {
    // Faces are one-sided, as for the engines we follow: a ray from below passes up through ground.
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return !bt::IsGhost(obj) && (static_cast<unsigned>(proxy->m_collisionFilterGroup) & mask) != 0;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
    const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_shapePart : -1;
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = bt::ColliderOf(r.m_collisionObject, part, index);
    // Layers are checked per collider: a body's parts may sit on different layers.
    if (!c || c->isTrigger() || !((1u << c->gameObject().layer()) & mask)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    collider = c;
    bulletTriangle = part >= 0 ? index : -1;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }

  unsigned mask;
  Collider* collider = nullptr;
  int bulletTriangle = -1;
  btVector3 normal{0, 0, 0};
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                            RaycastHit* hit) {
  if (hit) *hit = RaycastHit{};
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0) return false;
  const float len = glm::length(direction);
  if (!(len > 1e-12f)) return false;
  const Vector3 dir = direction / len;

  // Bullet works in fractions of the segment: an endless ray stops just past the farthest
  // corner of the world's boxes, which keeps the hit distance precise.
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  float reach = 1.0f;
  for (int k = 0; k < 8; ++k) {
    const Vector3 corner((k & 1) ? hi.x() : lo.x(), (k & 2) ? hi.y() : lo.y(), (k & 4) ? hi.z() : lo.z());
    reach = std::max(reach, glm::length(corner - origin) + 1.0f);
  }
  reach = std::min(reach, maxDistance);

  if (aabbsStale_) {
    world_->updateAabbs();  // bodies moved by the last step still have their old boxes
    aabbsStale_ = false;
  }
  const btVector3 from = bt::ToBt(origin), to = bt::ToBt(origin + dir * reach);
  NearestHit cb(layerMask);
  world_->rayTest(from, to, cb);
  if (!cb.collider) return false;
  if (hit) {
    hit->distance = cb.m_closestHitFraction * reach;
    hit->point = origin + dir * hit->distance;
    const Vector3 n = bt::FromBt(cb.normal);
    const float nl = glm::length(n);
    hit->normal = nl > 0 ? n / nl : -dir;
    hit->collider.Reset(cb.collider);
    hit->triangleIndex = cb.bulletTriangle < 0 ? -1 : cb.collider->SourceTriangle(cb.bulletTriangle);
  }
  return true;
}

}  // namespace eng
