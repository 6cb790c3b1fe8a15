/*
 * Keeps moving_, the list of objects that can move, and runs Bullet's per-step passes over it
 * instead of over the whole world. The add and remove overrides maintain the list. On each step
 * calculateSimulationIslands sorts it and then lets the base class call the two Islands passes,
 * which read the same list by reference. Both number the dynamic objects by counting, so the list
 * must not change between them.
 */
#include "engine/physics/dynamics_world.h"

#include <algorithm>

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btAlignedAllocator.h>

namespace eng {

DynamicsWorld::DynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                             btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
  // The base made its own manager with btAlignedAlloc; ours lives in this object.
  if (m_ownsIslandManager) {
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
  }
  m_islandManager = &islands_;
  // The base destructor runs after islands_ is gone, so it must not own it.
  m_ownsIslandManager = false;
}

DynamicsWorld::~DynamicsWorld() = default;

// Bullet's addRigidBody also calls the virtual addCollisionObject, so a dynamic body arrives
// twice. A duplicate would take two island numbers.
void DynamicsWorld::Track(btCollisionObject* o) {
  if (std::find(moving_.begin(), moving_.end(), o) == moving_.end()) moving_.push_back(o);
}

void DynamicsWorld::Untrack(btCollisionObject* o) { std::erase(moving_, o); }

void DynamicsWorld::addCollisionObject(btCollisionObject* o, int group, int mask) {
  btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
  if (!o->isStaticObject() || o->isKinematicObject()) Track(o);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::addRigidBody(body);
  Track(body);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  Track(body);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* o) {
  Untrack(o);
  btDiscreteDynamicsWorld::removeCollisionObject(o);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
  Untrack(body);
  btDiscreteDynamicsWorld::removeRigidBody(body);
}

void DynamicsWorld::updateAabbs() {
  // Static objects sleep, so Bullet's own pass would skip them too; it only has to look.
  for (btCollisionObject* o : moving_)
    if (m_forceUpdateAllAabbs || o->isActive()) updateSingleAabb(o);
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  // Not m_nonStaticRigidBodies: a kinematic body has mass 0, which Bullet flags static.
  for (btCollisionObject* o : moving_) {
    btRigidBody* body = btRigidBody::upcast(o);
    if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
      body->saveKinematicState(timeStep);
  }
}

void DynamicsWorld::calculateSimulationIslands() {
  // Removal swaps objects in Bullet's array; islands are numbered in its order, as Bullet does.
  std::sort(moving_.begin(), moving_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
    return a->getWorldArrayIndex() < b->getWorldArrayIndex();
  });
  btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void DynamicsWorld::Islands::updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) {
  int index = 0;
  for (btCollisionObject* o : moving_) {
    // Tags are dense indices into the union-find: dynamic, kinematic, dynamic gives 0, none, 1 and
    // a size of 2. findUnions joins objects by these tags, so they must be set first.
    if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
    o->setCompanionId(-1);
    o->setHitFraction(1);
  }
  initUnionFind(index);
  findUnions(dispatcher, world);
}

void DynamicsWorld::Islands::storeIslandActivationState(btCollisionWorld*) {
  int index = 0;
  for (btCollisionObject* o : moving_) {
    if (!o->isStaticOrKinematicObject()) {
      o->setIslandTag(getUnionFind().find(index));
      // The set sizes are done with once the unions are made; Bullet later reads this field as the
      // object's index in the world array, so the position in moving_ would pick the wrong object.
      getUnionFind().getElement(index).m_sz = o->getWorldArrayIndex();
      o->setCompanionId(-1);
      ++index;
    } else {
      o->setIslandTag(-1);
      o->setCompanionId(-2);
    }
  }
}

}  // namespace eng
