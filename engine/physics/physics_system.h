#pragma once
#include <memory>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/math/types.h"
#include "engine/physics/trigger_tracker.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btGhostPairCallback;
class btOverlappingPairCache;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace eng {

class Collider;
class Rigidbody;
class World;
struct RaycastHit;

// One Bullet world per World, made by the first collider or body that becomes active.
// Each fixed step: push code-written transforms and changed shapes to Bullet (kinematic targets
// included), step once, write dynamic bodies back to their Transforms, then raise
// OnTriggerEnter for every collider that newly overlaps a trigger.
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
  void Attach(Collider& c);
  void Detach(Collider& c);
  void SyncCollider(Collider& c);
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
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<Collider*> colliders_;  // registration order
  std::vector<Collider*> triggers_;   // those attached as trigger ghosts
  std::vector<Rigidbody*> bodies_;
  TriggerTracker tracker_;
  std::vector<TriggerTracker::Pair> overlapScratch_;
  std::vector<TriggerTracker::Pair> enteredScratch_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  bool aabbsStale_ = false;  // bodies moved by a step since Bullet's boxes were last updated
};

}  // namespace eng
