// Rigid bodies of the physics system: joining and leaving, settings, kinematic mode.
#include <algorithm>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/check.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_objects.h"
#include "engine/physics/dynamics_world.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_system.h"

namespace eng {

// Builds the Bullet body at the transform's pose with an empty compound shape, applies the
// settings, adds it to the world, and then takes over colliders that were there first.
void PhysicsSystem::Register(Rigidbody& rb) {
  DS_ASSERT(!rb.system_, "Rigidbody registered twice");
  rb.system_ = this;
  bodies_.push_back(&rb);
  Watch(rb);
  Transform& t = rb.transform();
  rb.compound_ = std::make_unique<btCompoundShape>();
  // Mass 1 and unit inertia only get the body built; UpdateBodySettings below replaces them
  // through RefreshBodyShape.
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, rb.compound_.get(), btVector3(1, 1, 1));
  info.m_startWorldTransform = bt::Pose(t.position(), t.rotation());
  info.m_friction = detail::kFriction;
  info.m_restitution = 0;
  rb.body_ = std::make_unique<btRigidBody>(info);
  rb.body_->setUserPointer(&rb);
  rb.body_->setUserIndex(bt::kBody);
  rb.poseChanged_ = false;
  // Zero matches no real step length, so the first step computes the damping.
  rb.appliedDampingDt_ = 0;
  // Must come before AddBodyToWorld, because Bullet reads the kinematic flag when a body is added.
  UpdateBodySettings(rb);
  if (!rb.isKinematic_) {
    rb.body_->setLinearVelocity(bt::ToBt(rb.velocity_));
    rb.body_->setAngularVelocity(bt::ToBt(rb.angularVelocity_));
  }
  AddBodyToWorld(rb);
  // Colliders already in the world below this body become its parts.
  for (Collider* c : rb.GetComponentsInChildren<Collider>())
    if (c->system_ == this && c->body_ != &rb && FindBody(*c) == &rb) {
      // FindBody already answers with this body, but the collider is still a static object or part
      // of a body further up; Detach clears that role before Attach picks the new one.
      Detach(*c);
      Attach(*c);
    }
}

void PhysicsSystem::Unregister(Rigidbody& rb) {
  if (rb.system_ != this) return;
  // A copy, since Detach erases from the body's own lists.
  std::vector<Collider*> parts = rb.parts_;
  parts.insert(parts.end(), rb.triggers_.begin(), rb.triggers_.end());
  for (Collider* c : parts) {
    Detach(*c);
    tracker_.Forget(c);
  }
  // Saved so that a later Register can start the new Bullet body with the same motion.
  rb.velocity_ = bt::FromBt(rb.body_->getLinearVelocity());
  rb.angularVelocity_ = bt::FromBt(rb.body_->getAngularVelocity());
  world_->removeRigidBody(rb.body_.get());
  rb.body_.reset();
  rb.compound_.reset();
  detail::EraseValue(bodies_, &rb);
  Unwatch(rb);
  // Cleared before the loop below, because FindBody accepts only bodies of this system and would
  // otherwise hand the parts back to this one.
  rb.system_ = nullptr;
  // Left behind: static, or parts of a body further up.
  for (Collider* c : parts)
    if (c->system_ == this) Attach(*c);
}

void PhysicsSystem::AddBodyToWorld(Rigidbody& rb) {
  btRigidBody& b = *rb.body_;
  int group = 0;
  // The group holds the layers of all solid parts: parts on layers 8 and 9 give 256 | 512 = 768.
  // Ray casts use it as a first filter and then check each part's own layer.
  for (Collider* c : rb.parts_) group |= 1 << c->gameObject().layer();
  world_->addRigidBody(&b, group, -1);
  // Nothing sleeps: a resting body must notice the ground being moved or removed under it.
  b.forceActivationState(DISABLE_DEACTIVATION);
}

void PhysicsSystem::UpdateBodySettings(Rigidbody& rb) {
  btRigidBody& b = *rb.body_;
  int flags = b.getCollisionFlags();
  if (rb.isKinematic_)
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  else
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
  b.setCollisionFlags(flags);
  const bool gravity = rb.useGravity_ && !rb.isKinematic_;
  // The flag keeps the world's gravity from being applied to this body when the world's setGravity
  // runs or the body is added.
  b.setFlags(gravity ? (b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) : (b.getFlags() | BT_DISABLE_WORLD_GRAVITY));
  b.setGravity(gravity ? bt::ToBt(gravity_) : btVector3(0, 0, 0));
  const auto c = rb.constraints_;
  using RC = RigidbodyConstraints;
  b.setLinearFactor(btVector3(HasFlag(c, RC::FreezePositionX) ? 0 : 1, HasFlag(c, RC::FreezePositionY) ? 0 : 1,
                              HasFlag(c, RC::FreezePositionZ) ? 0 : 1));
  b.setAngularFactor(btVector3(HasFlag(c, RC::FreezeRotationX) ? 0 : 1, HasFlag(c, RC::FreezeRotationY) ? 0 : 1,
                               HasFlag(c, RC::FreezeRotationZ) ? 0 : 1));
  // SyncBody compares against this copy to notice later changes.
  rb.applied_ = rb.settings();
  if (rb.appliedDampingDt_ > 0)
    b.setDamping(detail::BulletDamping(rb.drag_, rb.appliedDampingDt_),
                 detail::BulletDamping(rb.angularDrag_, rb.appliedDampingDt_));
  // Last, as its setMassProps derives the gravity force from the acceleration set above and the
  // current mass.
  RefreshBodyShape(rb);
}

void PhysicsSystem::UpdateBodyMode(Rigidbody& rb) {
  // Bullet sorts bodies into static, kinematic and dynamic when they are added.
  btRigidBody& b = *rb.body_;
  // While the body is out of the world it has no broadphase handle, so RefreshBodyShape skips the
  // group and box updates; adding it again sets both.
  world_->removeRigidBody(&b);
  if (rb.isKinematic_) {
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
  }
  // Makes both poses equal, so no velocity is derived from an old difference between them.
  b.setInterpolationWorldTransform(b.getWorldTransform());
  UpdateBodySettings(rb);
  AddBodyToWorld(rb);
}

// Recomputes what depends on the parts: layer group, mass, inertia and bounding box. It has to run
// after a part is added, removed, moved or put on another layer.
void PhysicsSystem::RefreshBodyShape(Rigidbody& rb) {
  btRigidBody& b = *rb.body_;
  btCompoundShape& compound = *rb.compound_;
  int group = 0;
  for (Collider* c : rb.parts_) group |= 1 << c->gameObject().layer();
  if (b.getBroadphaseHandle()) b.getBroadphaseHandle()->m_collisionFilterGroup = group;
  if (rb.isKinematic_) {
    // Bullet treats mass 0 as infinite: the body pushes others and is not pushed back.
    b.setMassProps(0, btVector3(0, 0, 0));
  } else {
    // The floor keeps a dynamic body from getting mass 0, which Bullet would take as immovable.
    const float m = std::max(rb.mass_, 1e-7f);
    btVector3 inertia(0, 0, 0);
    const int n = compound.getNumChildShapes();
    if (n == 1 && compound.getChildShape(0)->isConvex()) {
      // One part: its own tensor, moved to the body's origin (parallel axes).
      compound.getChildShape(0)->calculateLocalInertia(m, inertia);
      const btVector3 d = compound.getChildTransform(0).getOrigin();
      // Adds m times the squared distance from each axis: m = 3 and d = (0, 2, 0) add (12, 0, 12).
      inertia +=
          m * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(), d.x() * d.x() + d.y() * d.y());
    } else if (n > 0) {
      compound.calculateLocalInertia(m, inertia);  // the parts' box: good enough for a few parts
    } else {
      // A solid ball has inertia 0.4 * m * r * r, which is 0.1 * m for r = 0.5.
      inertia.setValue(0.1f * m, 0.1f * m, 0.1f * m);  // a 0.5 m ball until parts arrive
    }
    b.setMassProps(m, inertia);
  }
  b.updateInertiaTensor();
  if (b.getBroadphaseHandle()) world_->updateSingleAabb(&b);
}

// Sets both poses, so the jump does not read as velocity. movedByCode_ makes WriteBack copy the
// pose to the transform even for a kinematic body.
void PhysicsSystem::Teleport(Rigidbody& rb, const Vector3& p, const Quaternion& q) {
  btTransform pose = bt::Pose(p, q);
  rb.body_->setWorldTransform(pose);
  rb.body_->setInterpolationWorldTransform(pose);
  rb.movedByCode_ = true;
  world_->updateSingleAabb(rb.body_.get());
  PlaceBodyTriggers(rb);
}

}  // namespace eng
