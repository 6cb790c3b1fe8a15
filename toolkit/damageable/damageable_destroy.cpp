/*
 * Turns a death into a release of the object, at once or through delayedDestroy.
 */
#include "toolkit/damageable/damageable_destroy.h"

#include "engine/core/game_object.h"
#include "toolkit/pooling/pools_manager.h"

namespace Ovix::Damageable {

void DamageableDestroy::Awake() {
  DamageableListener::Awake();
  // The component may have been enabled in the data; its countdown must not start before death.
  DisableDelayed();
}

void DamageableDestroy::DisableDelayed() {
  if (auto* d = delayedDestroy.get()) d->set_enabled(false);
}

void DamageableDestroy::OnDie(const DamageableDieData&) {
  if (auto* d = delayedDestroy.get())
    d->set_enabled(true);
  else
    MoxaToolkit::Pooling::PoolsManager::ReleaseObject(&gameObject());
}

}  // namespace Ovix::Damageable
