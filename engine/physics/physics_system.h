#pragma once
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world_system.h"
#include "engine/math/types.h"
#include "engine/physics/trigger_tracker.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btGhostPairCallback;
class btOverlappingPairCache;
class btPersistentManifold;
template <typename T>
class btAlignedObjectArray;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace eng {

class Behaviour;
class Collider;
class DynamicsWorld;
class Rigidbody;
class Transform;
class World;
struct RaycastHit;
namespace detail {
struct WatchedTransform;
}

// One Bullet world per World, made by the first collider or body that becomes active.
// Each fixed step: push the transforms that moved since the last step (the system watches the
// Transform of every collider and body) and changed shapes to Bullet, kinematic targets
// included; step once; write dynamic bodies back to their Transforms; then raise OnTriggerEnter
// for every collider that newly overlaps a trigger.
// Fields written without the setters (reflection, the inspector) and layer changes have no
// hook: each step checks a bounded slice of the colliders for them, so they arrive at the next
// step in a small world and within colliders / kAuditPerStep steps in a large one;
// SyncTransforms() checks every collider at once. Mesh colliders are checked every step.
class PhysicsSystem : public WorldSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  static PhysicsSystem& Of(World& world);

  void FixedStep(World& world, float dt) override;

  Vector3 gravity() const { return gravity_; }
  void set_gravity(const Vector3& g);
  // See Physics::Raycast. hit may be null.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, RaycastHit* hit);
  // Brings Bullet up to date with the scene: transforms, shapes, layers, attachments.
  void SyncTransforms();

  int colliderCount() const { return static_cast<int>(colliders_.size()); }
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  // Watched transforms that moved since the last step and wait for it.
  int movedCount() const { return static_cast<int>(moved_.size()); }
  int watchedCount() const { return watchedCount_; }

  // Colliders checked per step for changes that have no hook (see above).
  static constexpr size_t kAuditPerStep = 64;

  // Called by the components.
  void Register(Collider& c);
  void Unregister(Collider& c);
  void Rebuild(Collider& c);
  void Register(Rigidbody& rb);
  void Unregister(Rigidbody& rb);
  void UpdateBodySettings(Rigidbody& rb);  // mass, damping, gravity, constraints
  void UpdateBodyMode(Rigidbody& rb);      // kinematic or dynamic
  void Teleport(Rigidbody& rb, const Vector3& p, const Quaternion& q);

 private:
  friend struct detail::WatchedTransform;
  void OnMoved(detail::WatchedTransform& w);
  detail::WatchedTransform& WatchFor(Transform& t);
  void Release(detail::WatchedTransform& w);
  void Watch(Collider& c);
  void Unwatch(Collider& c);
  void Watch(Rigidbody& rb);
  void Unwatch(Rigidbody& rb);
  // Acknowledges the moves queued since the last step and flags their bodies for a teleport.
  void TakeMoves();
  void SyncMovedColliders();
  void Audit(size_t count);
  void SettleWriteBackMoves();

  void Attach(Collider& c);
  void Detach(Collider& c);
  // moved: its transform (or an ancestor) changed since the last push.
  void SyncCollider(Collider& c, bool moved);
  void SetPoseInBody(Collider& c, const Vector3& center, const Quaternion& rot);
  // motion: also apply forces, kinematic targets and damping for a step of dt.
  void SyncBody(Rigidbody& rb, float dt, bool motion);
  void PlaceBodyTriggers(Rigidbody& rb);
  void RefreshBodyShape(Rigidbody& rb);
  void WriteBack();
  void UpdateTriggers();
  void CollectOverlaps(Collider& trigger, btOverlappingPairCache& cache, std::vector<TriggerTracker::Pair>& out);
  Rigidbody* FindBody(const Collider& c) const;
  void AddBodyToWorld(Rigidbody& rb);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btGhostPairCallback> ghostPairs_;
  std::unique_ptr<btOverlapFilterCallback> pairFilter_;
  std::unique_ptr<DynamicsWorld> world_;

  std::vector<Collider*> colliders_;  // registration order
  std::vector<Collider*> triggers_;   // those attached as trigger ghosts
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> sourced_;  // colliders whose shape follows shared data (meshes)
  // Every record ever made; those not watching a transform wait in freeWatches_.
  std::vector<std::unique_ptr<detail::WatchedTransform>> watches_;
  std::vector<detail::WatchedTransform*> freeWatches_;
  int watchedCount_ = 0;
  std::vector<detail::WatchedTransform*> moved_;        // reported since the last step
  std::vector<detail::WatchedTransform*> taking_;       // being pushed by this step
  std::vector<detail::WatchedTransform*> writtenBack_;  // reported while writing bodies back
  bool writingBack_ = false;
  size_t auditCursor_ = 0;
  TriggerTracker tracker_;
  std::vector<TriggerTracker::Pair> overlapScratch_;
  std::vector<TriggerTracker::Pair> enteredScratch_;
  std::vector<std::pair<ObjectRef<Collider>, ObjectRef<Collider>>> triggerEvents_;
  std::vector<ObjectRef<Behaviour>> triggerTargets_;
  std::unique_ptr<btAlignedObjectArray<btPersistentManifold*>> manifoldScratch_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  bool aabbsStale_ = false;  // bodies moved by a step since Bullet's boxes were last updated
};

}  // namespace eng
