/*
 * Connects a listener's callbacks to its damageable and disconnects them on destruction.
 */
#include "toolkit/damageable/damageable_listener.h"

#include "toolkit/core/components_utils.h"

namespace Ovix::Damageable {

void DamageableListener::Awake() {
  if (!MoxaToolkit::ComponentsUtils::GetRequiredComponent(*this, damageable)) return;
  Damageable* d = damageable.get();
  d->onHit += eng::Bind(this, &DamageableListener::Hit);
  d->onDie += eng::Bind(this, &DamageableListener::Died);
  d->onHeal += eng::Bind(this, &DamageableListener::Healed);
  // Remembers where the handlers were added: damageable is public and may be reassigned, and
  // OnDestroy must remove them from the original object.
  subscribed_.Reset(d);
}

void DamageableListener::OnDestroy() {
  if (Damageable* d = subscribed_.get()) {
    d->onHit -= eng::Bind(this, &DamageableListener::Hit);
    d->onDie -= eng::Bind(this, &DamageableListener::Died);
    d->onHeal -= eng::Bind(this, &DamageableListener::Healed);
  }
  subscribed_.Reset(nullptr);
}

}  // namespace Ovix::Damageable
