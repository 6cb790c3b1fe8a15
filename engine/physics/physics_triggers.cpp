// Trigger volumes: who newly overlaps whom after a step, and the OnTriggerEnter calls.
#include <exception>
#include <utility>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/physics/bullet_objects.h"
#include "engine/physics/dynamics_world.h"
#include "engine/physics/physics_system.h"

namespace eng {

void PhysicsSystem::CollectOverlaps(Collider& trigger, btOverlappingPairCache& cache,
                                    std::vector<TriggerTracker::Pair>& out) {
  auto* ghost = static_cast<btGhostObject*>(trigger.object_.get());
  if (ghost->getNumOverlappingObjects() == 0) return;
  btManifoldArray& manifolds = *manifoldScratch_;  // kept: a step allocates nothing
  for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
    btCollisionObject* other = ghost->getOverlappingObject(i);
    // The world's own narrow phase already computed this pair's contacts during the step.
    btBroadphasePair* pair = cache.findPair(ghost->getBroadphaseHandle(), other->getBroadphaseHandle());
    if (!pair || !pair->m_algorithm) continue;
    manifolds.resize(0);
    pair->m_algorithm->getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m) {
      const btPersistentManifold* man = manifolds[m];
      const bool otherFirst = man->getBody0() == other;
      for (int k = 0; k < man->getNumContacts(); ++k) {
        const btManifoldPoint& pt = man->getContactPoint(k);
        if (pt.getDistance() >= 0) continue;  // touching is not inside
        Collider* oc = otherFirst ? bt::ColliderOf(other, pt.m_partId0, pt.m_index0)
                                  : bt::ColliderOf(other, pt.m_partId1, pt.m_index1);
        if (oc && oc != &trigger) out.push_back(TriggerTracker::Make(&trigger, oc));
      }
    }
  }
}

namespace {
// targets is scratch shared by every delivery of the step; a nested delivery (a callback that
// steps physics) stacks above what this one uses.
void Deliver(const ObjectRef<GameObject>& go, const ObjectRef<Collider>& other,
             std::vector<ObjectRef<Behaviour>>& targets) {
  if (!go) return;
  const size_t first = targets.size();
  for (auto& comp : go->components())
    if (comp->type().isBehaviour) targets.emplace_back(static_cast<Behaviour*>(comp.get()));
  const size_t end = targets.size();
  // Like the engines we follow, disabled behaviours hear of entries too (they may enable
  // themselves in response); an object deactivated by an earlier callback does not.
  for (size_t i = first; i < end; ++i) {
    Behaviour* b = targets[i].get();
    Collider* o = other.get();
    if (!b || !o || !go || !go->activeInHierarchy()) continue;
    try {
      b->OnTriggerEnter(*o);
    } catch (const std::exception& e) {
      Debug::LogException(e.what(), b);
    } catch (...) {
      Debug::LogException("unknown exception", b);
    }
  }
  targets.resize(first);
}

void Raise(const ObjectRef<Collider>& self, const ObjectRef<Collider>& other,
           std::vector<ObjectRef<Behaviour>>& targets) {
  Collider* s = self.get();
  if (!s || !other) return;
  ObjectRef<GameObject> go(&s->gameObject());
  Rigidbody* rb = s->attachedRigidbody();
  ObjectRef<GameObject> bodyGo(rb && &rb->gameObject() != go.get() ? &rb->gameObject() : nullptr);
  Deliver(go, other, targets);
  Deliver(bodyGo, other, targets);
}
}  // namespace

void PhysicsSystem::UpdateTriggers() {
  overlapScratch_.clear();
  btOverlappingPairCache& cache = *world_->getPairCache();
  for (Collider* t : triggers_) CollectOverlaps(*t, cache, overlapScratch_);
  enteredScratch_.clear();
  tracker_.Update(overlapScratch_, enteredScratch_);
  if (enteredScratch_.empty()) return;
  // Callbacks may destroy, deactivate or create colliders: hold weak handles only.
  // Taken whole, so a nested step starts from an empty list; given back afterwards with its
  // storage.
  std::vector<std::pair<ObjectRef<Collider>, ObjectRef<Collider>>> events = std::move(triggerEvents_);
  events.clear();
  for (auto& p : enteredScratch_) events.emplace_back(p.a, p.b);
  for (auto& [a, b] : events) {
    Raise(a, b, triggerTargets_);
    Raise(b, a, triggerTargets_);
  }
  events.clear();
  triggerEvents_ = std::move(events);
}

}  // namespace eng
