// Which physics transforms moved: the observers on them and the queues they report to.
#include "engine/physics/watched_transform.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace eng {

void detail::WatchedTransform::OnTransformChanged(Transform&) { system->OnMoved(*this); }

void PhysicsSystem::OnMoved(detail::WatchedTransform& w) { (writingBack_ ? writtenBack_ : moved_).push_back(&w); }

detail::WatchedTransform& PhysicsSystem::WatchFor(Transform& t) {
  auto it = watched_.find(&t);
  if (it != watched_.end()) return *it->second;
  DS_ASSERT(!t.observer(), "a Transform with a collider or body is watched by something else; physics needs its moves");
  auto w = std::make_unique<detail::WatchedTransform>(*this, t);
  t.Watch(w.get());
  return *watched_.emplace(&t, std::move(w)).first->second;
}

void PhysicsSystem::Release(detail::WatchedTransform& w) {
  if (w.transform->observer() == &w) w.transform->Watch(nullptr);
  std::erase(moved_, &w);
  std::erase(taking_, &w);
  std::erase(writtenBack_, &w);
  watched_.erase(w.transform);  // frees w
}

void PhysicsSystem::Watch(Collider& c) {
  detail::WatchedTransform& w = WatchFor(c.transform());
  w.colliders.push_back(&c);
  c.watch_ = &w;
}

void PhysicsSystem::Unwatch(Collider& c) {
  detail::WatchedTransform* w = c.watch_;
  if (!w) return;
  c.watch_ = nullptr;
  detail::EraseValue(w->colliders, &c);
  if (w->empty()) Release(*w);
}

void PhysicsSystem::Watch(Rigidbody& rb) {
  detail::WatchedTransform& w = WatchFor(rb.transform());
  DS_ASSERT(!w.body, "two Rigidbodies on one object");
  w.body = &rb;
  rb.watch_ = &w;
}

void PhysicsSystem::Unwatch(Rigidbody& rb) {
  detail::WatchedTransform* w = rb.watch_;
  if (!w) return;
  rb.watch_ = nullptr;
  rb.poseChanged_ = false;
  w->body = nullptr;
  if (w->empty()) Release(*w);
}

void PhysicsSystem::TakeMoves() {
  // Moves reported from here on (by a trigger callback, say) wait in moved_ for the next step.
  std::swap(moved_, taking_);
  for (detail::WatchedTransform* w : taking_) {
    w->transform->AcknowledgeChange();
    if (w->body) w->body->poseChanged_ = true;
  }
}

void PhysicsSystem::SettleWriteBackMoves() {
  // A transform that moved only because a body it rides on was written back has nothing to push:
  // its body is where Bullet put it. Anything else (a kinematic body below a dynamic one, which
  // the step does not write back) moved as if by code and is pushed by the next step.
  for (detail::WatchedTransform* w : writtenBack_) {
    bool carried = !w->body || w->body->writtenBack_;
    for (const Collider* c : w->colliders) carried = carried && c->body_ && c->body_->writtenBack_;
    if (carried)
      w->transform->AcknowledgeChange();
    else
      moved_.push_back(w);
  }
  writtenBack_.clear();
}

}  // namespace eng
