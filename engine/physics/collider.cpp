/*
 * Joins a collider to its world's PhysicsSystem on enable and takes it out on disable or
 * destruction, with system_, set while registered, deciding whether the other calls act at all.
 */
#include "engine/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace eng {

Collider::Collider() = default;

Collider::~Collider() {
  if (system_) system_->Unregister(*this);
}

void Collider::OnEnable() {
  if (World* w = world()) PhysicsSystem::Of(*w).Register(*this);
}

void Collider::OnDisable() {
  if (system_) system_->Unregister(*this);
}

void Collider::set_isTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  Refresh();
}

void Collider::Refresh() {
  if (system_) system_->Rebuild(*this);
}

Bounds Collider::bounds() const {
  if (!system_ || !shape_) return Bounds();
  btTransform pose;
  // A static collider or trigger has its own object to ask; a compound part has none, so its pose
  // is the body's transform times its local placement.
  if (object_)
    pose = object_->getWorldTransform();
  else if (inCompound_)
    pose = body_->body_->getWorldTransform() * bt::Pose(localPosition_, localRotation_);
  else
    return Bounds();
  btVector3 lo, hi;
  shape_->getAabb(pose, lo, hi);
  Bounds b;
  b.SetMinMax(bt::FromBt(lo), bt::FromBt(hi));
  return b;
}

}  // namespace eng
