#include "track/objects/destructable_obstacle.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "toolkit/pooling/pools_manager.h"
#include "track/objects/destructible_part.h"
#include "track/objects/destructible_static_split.h"

using Ovix::MoxaToolkit::Pooling::PoolsManager;

void DestructableObstacle::InitDestructablePartChildren(eng::Component& parent, float time) {
  for (DestructiblePart* part : parent.GetComponentsInChildren<DestructiblePart>()) {
    if (part->isInit) break;  // the rest were launched with it
    part->Launch(time);
  }
}

void DestructableObstacle::OnEnable() {
  // Every hand-out of a pooled view is a new break.
  if (launched_) return;
  launched_ = true;
  remaining_ = timeBeforeDestruct;
  InitDestructablePartChildren(*this, timeBeforeDestruct);
}

void DestructableObstacle::Update() {
  if (!launched_) return;
  remaining_ -= eng::Time::deltaTime();
  // The pieces are gone: the empty view goes back to its pool (or away, if it is a plain copy).
  if (remaining_ <= 0.0f) PoolsManager::ReleaseObject(&gameObject());
}

void DestructableObstacle::OnRelease() {
  launched_ = false;
  owner.Reset();
}
