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
  // The transform's observer is its record: no lookup table to fill as sections stream in.
  if (auto* w = dynamic_cast<detail::WatchedTransform*>(t.observer()); w && w->system == this) return *w;
  DS_ASSERT(!t.observer(), "a Transform with a collider or body is watched by something else; physics needs its moves");
  detail::WatchedTransform* w = nullptr;
  if (!freeWatches_.empty()) {
    w = freeWatches_.back();
    freeWatches_.pop_back();
    w->transform = &t;
  } else {
    watches_.push_back(std::make_unique<detail::WatchedTransform>(*this, t));
    w = watches_.back().get();
  }
  ++watchedCount_;
  t.Watch(w);
  return *w;
}

void PhysicsSystem::Release(detail::WatchedTransform& w) {
  if (w.transform->observer() == &w) w.transform->Watch(nullptr);
  std::erase(moved_, &w);
  std::erase(taking_, &w);
  std::erase(writtenBack_, &w);
  // Kept for the next collider that comes in (its list keeps its capacity).
  w.transform = nullptr;
  w.body = nullptr;
  w.colliders.clear();
  if (freeWatches_.capacity() < watches_.size()) freeWatches_.reserve(watches_.size());
  freeWatches_.push_back(&w);
  --watchedCount_;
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
