/*
 * Counts down in Update and releases the object at zero. Only the first enable starts the count;
 * later, OnReset restarts it, while disabling and enabling alone resumes it.
 */
#include "toolkit/pooling/delayed_destroy.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "toolkit/pooling/pools_manager.h"

namespace Ovix::MoxaToolkit {

void DelayedDestroy::OnEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  remainingDelay = delay;
}

void DelayedDestroy::Update() {
  remainingDelay -= unscaledTime ? eng::Time::unscaledDeltaTime() : eng::Time::deltaTime();
  if (remainingDelay <= 0.0f) Pooling::PoolsManager::ReleaseObject(&gameObject());
}

}  // namespace Ovix::MoxaToolkit
