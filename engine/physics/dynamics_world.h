#pragma once
#include <vector>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace eng {

// Bullet's world, with the per-step passes that visit every collision object (kinematic state,
// boxes, islands) limited to the objects that can move. A level holds tens of thousands of
// static colliders that only change when code moves them (their boxes are then updated by the
// caller); a step then costs in proportion to the bodies, not to the level.
// Rigid bodies always count as moving; other objects when added without CF_STATIC_OBJECT (or
// with CF_KINEMATIC_OBJECT), and they must not turn from static to moving while in the world.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* config);
  ~DynamicsWorld() override;

  void addCollisionObject(btCollisionObject* o, int group, int mask) override;
  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeCollisionObject(btCollisionObject* o) override;
  void removeRigidBody(btRigidBody* body) override;

  void updateAabbs() override;
  int movingCount() const { return static_cast<int>(moving_.size()); }

 protected:
  void saveKinematicState(btScalar timeStep) override;
  void calculateSimulationIslands() override;

 private:
  // Bullet's island passes over the moving objects only (statics never join islands).
  class Islands : public btSimulationIslandManager {
   public:
    explicit Islands(const std::vector<btCollisionObject*>& moving) : moving_(moving) {}
    void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override;
    void storeIslandActivationState(btCollisionWorld* world) override;

   private:
    const std::vector<btCollisionObject*>& moving_;
  };

  void Track(btCollisionObject* o);
  void Untrack(btCollisionObject* o);

  std::vector<btCollisionObject*> moving_;  // kept in world-array order at each step
  Islands islands_{moving_};
};

}  // namespace eng
