/*
 * Mirrors rigid bodies and colliders into a Bullet world, steps it and writes the resulting poses
 * back to the transforms. Attach gives a collider one of three roles: ghost object for a trigger,
 * part of the compound shape of the nearest body at or above it, or static object. Detach undoes
 * the role, and Rebuild runs both. A step first brings bodies, then colliders, up to date, then
 * simulates, writes back and updates triggers. Bullet holds plain pointers to shapes and objects
 * owned by the components, so these must leave the world before they are freed.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/check.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_objects.h"
#include "engine/physics/dynamics_world.h"
#include "engine/physics/internal_edges.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/watched_transform.h"

namespace eng {

namespace {
// Pairs Bullet should look at: nothing between two static colliders or two parts of one body,
// and solid contacts only where a dynamic body takes part.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
    Rigidbody* ra = bt::OwnerBody(a);
    Rigidbody* rb = bt::OwnerBody(b);
    if (ra == rb) return false;  // both static, or parts of one body
    auto empty = [](const btCollisionObject* o) {
      return o->getUserIndex() == bt::kBody &&
             static_cast<const btCompoundShape*>(o->getCollisionShape())->getNumChildShapes() == 0;
    };
    // A body without parts has nothing to touch, so its pairs are dropped early.
    if (empty(a) || empty(b)) return false;
    // Tested before the rule for solid pairs, so a trigger also notices kinematic bodies, which
    // that rule would drop when neither side is dynamic.
    if (bt::IsGhost(a) || bt::IsGhost(b)) return true;
    return (ra && !ra->isKinematic()) || (rb && !rb->isKinematic());
  }
};

// Contacts with triangle meshes get their normals corrected at internal edges; Bullet puts
// the mesh second in convex-versus-mesh manifolds.
bool AdjustEdgeContacts(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                        const btCollisionObjectWrapper* w1, int partId1, int index1) {
  // Attach sets this flag on static triangle meshes, so other contacts pass through unchanged.
  if (w1->getCollisionObject()->getCollisionFlags() & btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK)
    AdjustInternalEdgeContact(cp, w1, w0, partId1, index1);
  return true;
}

}  // namespace

PhysicsSystem::PhysicsSystem()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      ghostPairs_(std::make_unique<btGhostPairCallback>()),
      pairFilter_(std::make_unique<PairFilter>()),
      manifoldScratch_(std::make_unique<btManifoldArray>()) {
  // The world keeps plain pointers to the dispatcher, broadphase, solver and configuration, which
  // must therefore outlive it.
  world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  // Without this callback ghost objects would not collect their overlaps and triggers would see
  // nothing.
  broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghostPairs_.get());
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
  world_->setGravity(bt::ToBt(gravity_));
  // Static objects get their boxes updated when they move, not every step.
  world_->setForceUpdateAllAabbs(false);
  // Bullet's one hook for contact edits is process-wide; every world installs the same one.
  gContactAddedCallback = AdjustEdgeContacts;
}

// Unregister erases the entry from its list, which ends the loops. Colliders go first, so that no
// body has parts left to attach elsewhere.
PhysicsSystem::~PhysicsSystem() {
  // Components outlive the world only in odd teardown orders; leave them detached, not dangling.
  while (!colliders_.empty()) Unregister(*colliders_.back());
  while (!bodies_.empty()) Unregister(*bodies_.back());
}

PhysicsSystem& PhysicsSystem::Of(World& world) { return world.GetOrAddSystem<PhysicsSystem>(); }

void PhysicsSystem::set_gravity(const Vector3& g) {
  gravity_ = g;
  world_->setGravity(bt::ToBt(g));  // bodies without gravity opt out (BT_DISABLE_WORLD_GRAVITY)
}

// ---------------------------------------------------------------- step

void PhysicsSystem::FixedStep(World&, float dt) {
  // Written this way round, the test also turns away a NaN step.
  if (!(dt > 0)) return;
  TakeMoves();
  for (Rigidbody* rb : bodies_) SyncBody(*rb, dt, true);
  SyncMovedColliders();
  // Editing a mesh moves no transform, so colliders built from shared data are compared with their
  // source at each step.
  for (size_t i = 0; i < sourced_.size(); ++i) SyncCollider(*sourced_[i], false);
  Audit(kAuditPerStep);
  // Needs both the body poses from SyncBody and the local poses from SyncCollider, so it runs
  // after them and before the simulation.
  for (Rigidbody* rb : bodies_) PlaceBodyTriggers(*rb);
  // With 0 substeps Bullet makes exactly one step of length dt instead of dividing time into its
  // own fixed steps.
  world_->stepSimulation(dt, 0);
  WriteBack();
  // The step moved bodies after their boxes were computed; the next ray cast refreshes the boxes
  // and clears the flag.
  aabbsStale_ = true;
  UpdateTriggers();
}

// Does the syncing half of a step without simulating. Pending forces and move targets stay queued
// for the next real step, and every collider is checked rather than a few, so queries right after
// it see the current state.
void PhysicsSystem::SyncTransforms() {
  TakeMoves();
  for (Rigidbody* rb : bodies_) SyncBody(*rb, 0, false);
  SyncMovedColliders();
  Audit(colliders_.size());
  for (Rigidbody* rb : bodies_) PlaceBodyTriggers(*rb);
  world_->updateAabbs();
  aabbsStale_ = false;
}

void PhysicsSystem::SyncMovedColliders() {
  // A rebuild registers and unregisters nothing, so these lists hold still.
  for (size_t i = 0; i < taking_.size(); ++i)
    for (size_t k = 0; k < taking_[i]->colliders.size(); ++k) SyncCollider(*taking_[i]->colliders[k], true);
  taking_.clear();
}

// Checks the next count colliders in turn, to find changes that no move reports, such as another
// layer. With 10 colliders, the cursor at 8 and a count of 4 it visits 8, 9, 0 and 1. An empty
// list makes count 0, so nothing is indexed.
void PhysicsSystem::Audit(size_t count) {
  count = std::min(count, colliders_.size());
  for (size_t k = 0; k < count; ++k) {
    if (auditCursor_ >= colliders_.size()) auditCursor_ = 0;
    SyncCollider(*colliders_[auditCursor_++], false);
  }
}

// Applies changed settings first, then a pose written by code, then, when motion is true, move
// targets and forces. A move target therefore starts from a pose set in the same step.
void PhysicsSystem::SyncBody(Rigidbody& rb, float dt, bool motion) {
  // A change of kinematic mode needs the body taken out of the world and added again; other
  // settings can be changed in place.
  if (!(rb.settings() == rb.applied_)) {
    if (rb.isKinematic_ != rb.applied_.isKinematic)
      UpdateBodyMode(rb);
    else
      UpdateBodySettings(rb);
  }
  btRigidBody& b = *rb.body_;
  if (rb.poseChanged_) {
    // Written by code: a teleport, which keeps the velocity of a dynamic body.
    const Transform& t = rb.transform();
    btTransform pose = bt::Pose(t.position(), t.rotation());
    b.setWorldTransform(pose);
    b.setInterpolationWorldTransform(pose);
    rb.poseChanged_ = false;
    world_->updateSingleAabb(&b);
  }
  if (!motion) return;
  if (rb.hasTargetPosition_ || rb.hasTargetRotation_) {
    // Starts from the current pose, so a target for position alone keeps the rotation, and the
    // reverse.
    btTransform target = b.getWorldTransform();
    if (rb.hasTargetPosition_) target.setOrigin(bt::ToBt(rb.targetPosition_));
    if (rb.hasTargetRotation_) target.setRotation(bt::ToBt(rb.targetRotation_));
    b.setWorldTransform(target);
    // A kinematic body keeps its previous pose as the interpolation pose, from which Bullet
    // derives the velocity it pushes others with; a dynamic one is simply placed.
    if (!rb.isKinematic_) b.setInterpolationWorldTransform(target);
    rb.movedByCode_ = true;
    rb.hasTargetPosition_ = rb.hasTargetRotation_ = false;
  }
  if (!rb.isKinematic_) {
    if (rb.pendingForce_ != Vector3(0.0f)) b.applyCentralForce(bt::ToBt(rb.pendingForce_));
    // Setting the velocity skips the linear factor that applyCentralForce applies itself, so it is
    // multiplied in here; a frozen axis has factor 0 and gains nothing.
    if (rb.pendingDeltaV_ != Vector3(0.0f))
      b.setLinearVelocity(b.getLinearVelocity() + bt::ToBt(rb.pendingDeltaV_) * b.getLinearFactor());
  }
  // Cleared for kinematic bodies too, so forces given meanwhile do not burst out when the body
  // turns dynamic.
  rb.pendingForce_ = rb.pendingDeltaV_ = Vector3(0.0f);
  // The converted damping depends on the step length. Drag 1 at 0.01 s becomes 1 - 1.01^-100,
  // about 0.63, and Bullet's per-step factor is then 1 / 1.01.
  if (rb.appliedDampingDt_ != dt) {
    b.setDamping(detail::BulletDamping(rb.drag_, dt), detail::BulletDamping(rb.angularDrag_, dt));
    rb.appliedDampingDt_ = dt;
  }
}

// A compound part's pose in its body's frame, from its world pose.
void PhysicsSystem::SetPoseInBody(Collider& c, const Vector3& center, const Quaternion& rot) {
  const Transform& bodyT = c.body_->transform();
  const Quaternion inv = glm::inverse(bodyT.rotation());
  // Takes off the body's position, then its rotation: without rotation, a body at (10, 0, 0) and a
  // centre at (12, 0, 0) give (2, 0, 0). Scale plays no part, as it is already built into the
  // shape.
  c.localPosition_ = inv * (center - bodyT.position());
  c.localRotation_ = glm::normalize(inv * rot);
}

// Compares the collider with what Attach recorded and does the least work that restores agreement.
// moved says that its transform reported a change; without it the pose, scale and parent body are
// not looked at.
void PhysicsSystem::SyncCollider(Collider& c, bool moved) {
  if (c.isTrigger_ != c.attachedAsTrigger_ || c.ShapeOutdated() || c.shapeCenter() != c.attachedCenter_) {
    Rebuild(c);
    return;
  }
  if (moved) {
    const Transform& t = c.transform();
    // Scaled, or moved under another body (or out from under one): built and placed again.
    if (t.lossyScale() != c.builtScale_ || FindBody(c) != c.body_) {
      Rebuild(c);
      return;
    }
    if (c.shape_) {
      const Vector3 center = t.TransformPoint(c.shapeCenter());
      const Quaternion rot = t.rotation();
      if (c.body_) {
        SetPoseInBody(c, center, rot);
        if (c.inCompound_) {
          btCompoundShape& compound = *c.body_->compound_;
          // The child is found by its shape pointer, since indices in the compound shift when
          // other parts are removed.
          for (int i = 0; i < compound.getNumChildShapes(); ++i)
            if (compound.getChildShape(i) == c.shape_.get())
              compound.updateChildTransform(i, bt::Pose(c.localPosition_, c.localRotation_), true);
          // Inertia and box depend on where the parts sit, so a moved part changes them.
          RefreshBodyShape(*c.body_);
        }
      } else if (c.object_) {
        // Static objects are left out of Bullet's regular box updates, so the box has to be
        // refreshed here by hand.
        c.object_->setWorldTransform(bt::Pose(center, rot));
        world_->updateSingleAabb(c.object_.get());
      }
    }
  }
  const int layer = c.gameObject().layer();
  // The group is a single bit, 512 for layer 9. A compound part has no object of its own, so its
  // body's combined group is rebuilt instead.
  if (layer != c.syncedLayer_) {
    c.syncedLayer_ = layer;
    if (c.object_ && c.object_->getBroadphaseHandle())
      c.object_->getBroadphaseHandle()->m_collisionFilterGroup = 1 << layer;
    if (c.inCompound_) RefreshBodyShape(*c.body_);
  }
}

// Ghost objects do not follow a body by themselves: each gets the body's Bullet pose times its
// local pose, and a new box.
void PhysicsSystem::PlaceBodyTriggers(Rigidbody& rb) {
  const btTransform& body = rb.body_->getWorldTransform();
  for (Collider* c : rb.triggers_) {
    c->object_->setWorldTransform(body * bt::Pose(c->localPosition_, c->localRotation_));
    world_->updateSingleAabb(c->object_.get());
  }
}

void PhysicsSystem::WriteBack() {
  // The transforms this moves (and their descendants) report to writtenBack_, not moved_.
  writingBack_ = true;
  for (Rigidbody* rb : bodies_) {
    // The pose of such a body came from its transform, so there is nothing new to write.
    if (rb->isKinematic_ && !rb->movedByCode_) continue;
    rb->movedByCode_ = false;
    rb->writtenBack_ = true;
    const btTransform& w = rb->body_->getWorldTransform();
    rb->transform().SetPositionAndRotation(bt::FromBt(w.getOrigin()), bt::FromBt(w.getRotation()));
  }
  writingBack_ = false;
  SettleWriteBackMoves();
  // The flags last until SettleWriteBackMoves has run, so this loop must not be merged into the
  // one above.
  for (Rigidbody* rb : bodies_) rb->writtenBack_ = false;
}

// ---------------------------------------------------------------- colliders

Rigidbody* PhysicsSystem::FindBody(const Collider& c) const {
  // Walks from the collider's own object up to the root, so the nearest body wins. Bodies not
  // registered here are passed over, which Unregister relies on to give parts to a body further
  // up.
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (auto& comp : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->system_ == this) return rb;
  return nullptr;
}

void PhysicsSystem::Register(Collider& c) {
  DS_ASSERT(!c.system_, "Collider registered twice");
  c.system_ = this;
  colliders_.push_back(&c);
  // Listed apart so that a step can check these few without going through all colliders.
  if (c.ShapeFollowsSharedData()) sourced_.push_back(&c);
  Watch(c);
  Attach(c);
}

void PhysicsSystem::Unregister(Collider& c) {
  if (c.system_ != this) return;
  Detach(c);
  tracker_.Forget(&c);
  detail::EraseValue(colliders_, &c);
  detail::EraseValue(sourced_, &c);
  Unwatch(c);
  c.system_ = nullptr;
}

void PhysicsSystem::Rebuild(Collider& c) {
  if (c.system_ != this) return;
  // Read before Attach, which overwrites attachedAsTrigger_ with the new role.
  const bool roleChanged = c.isTrigger_ != c.attachedAsTrigger_;
  Detach(c);
  if (roleChanged) tracker_.Forget(&c);
  Attach(c);
}

// Builds the shape if needed, records the state it was built and placed from, and then enters the
// collider into the world in its role. Expects a detached collider.
void PhysicsSystem::Attach(Collider& c) {
  Transform& t = c.transform();
  const int layer = c.gameObject().layer();
  const Vector3 scale = t.lossyScale();
  // A collider that only changes role or body keeps its shape, which saves building a large mesh
  // again.
  if (!c.built_ || c.ShapeOutdated() || scale != c.builtScale_) {
    c.shape_.reset();
    c.shape_ = c.BuildShape(scale);
    // Set even when BuildShape returned null, so a collider without a shape is not built again
    // until its scale or source changes.
    c.built_ = true;
    c.builtScale_ = scale;
  }
  c.syncedLayer_ = layer;
  c.attachedAsTrigger_ = c.isTrigger_;
  c.attachedCenter_ = c.shapeCenter();
  c.body_ = FindBody(c);
  // Comes after the records above, so that a collider without a shape still compares as up to date
  // in SyncCollider.
  if (!c.shape_) return;
  c.shape_->setUserPointer(&c);

  const Vector3 center = t.TransformPoint(c.shapeCenter());
  const Quaternion rot = t.rotation();
  if (c.body_) SetPoseInBody(c, center, rot);

  if (c.isTrigger_) {
    auto ghost = std::make_unique<btGhostObject>();
    ghost->setCollisionShape(c.shape_.get());
    // Overlaps are still found, but the solver pushes nothing away.
    int flags = ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger on no body never moves by itself: static, and left out of per-step updates.
    if (!c.body_)
      flags |= btCollisionObject::CF_STATIC_OBJECT;
    else
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    ghost->setCollisionFlags(flags);
    ghost->setUserPointer(&c);
    ghost->setUserIndex(bt::kCollider);
    ghost->setWorldTransform(c.body_
                                 ? c.body_->body_->getWorldTransform() * bt::Pose(c.localPosition_, c.localRotation_)
                                 : bt::Pose(center, rot));
    // The mask of -1 excludes no layer, as PairFilter decides on pairs; the group bit serves ray
    // casts and layer filtering.
    world_->addCollisionObject(ghost.get(), 1 << layer, -1);
    ghost->forceActivationState(c.body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.object_ = std::move(ghost);
    triggers_.push_back(&c);
    if (c.body_) c.body_->triggers_.push_back(&c);
  } else if (c.body_) {
    if (c.shape_->isConcave() && !c.body_->isKinematic_)
      Debug::LogWarning(
          "MeshCollider on \"" + c.gameObject().name() +
              "\": a triangle mesh on a non-kinematic Rigidbody collides with primitives only, never with "
              "other meshes",
          &c);
    c.body_->compound_->addChildShape(bt::Pose(c.localPosition_, c.localRotation_), c.shape_.get());
    // Tells Detach and SyncCollider that the shape lives in the body's compound and that object_
    // is empty.
    c.inCompound_ = true;
    c.body_->parts_.push_back(&c);
    RefreshBodyShape(*c.body_);
  } else {
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape_.get());
    int flags = obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    // The flag makes Bullet call the contact hook, where AdjustEdgeContacts corrects normals at
    // internal edges.
    if (c.shape_->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
      flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    obj->setCollisionFlags(flags);
    obj->setFriction(detail::kFriction);
    obj->setRestitution(0);
    obj->setUserPointer(&c);
    obj->setUserIndex(bt::kCollider);
    obj->setWorldTransform(bt::Pose(center, rot));
    world_->addCollisionObject(obj.get(), 1 << layer, -1);
    // Bullet skips sleeping objects when it updates boxes, so unmoved ground costs nothing per
    // step.
    obj->forceActivationState(ISLAND_SLEEPING);
    c.object_ = std::move(obj);
  }
}

// Takes the collider out of the world but keeps its shape for the next Attach. With no object and
// no place in a compound there is little to undo, so a collider without a shape passes through as
// well.
void PhysicsSystem::Detach(Collider& c) {
  if (c.object_) {
    world_->removeCollisionObject(c.object_.get());
    c.object_.reset();
    // Asks for the role it was attached in, as isTrigger_ may already hold the new one.
    if (c.attachedAsTrigger_) {
      detail::EraseValue(triggers_, &c);
      if (c.body_) detail::EraseValue(c.body_->triggers_, &c);
    }
  }
  if (c.inCompound_) {
    // The compound does not own its children, so the shape has to leave it before Attach may free
    // and rebuild it.
    c.body_->compound_->removeChildShape(c.shape_.get());
    c.inCompound_ = false;
    detail::EraseValue(c.body_->parts_, &c);
    RefreshBodyShape(*c.body_);
  }
  // Last, since the steps above still reach the body's lists and compound through it.
  c.body_ = nullptr;
}

}  // namespace eng
