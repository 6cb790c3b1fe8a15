/*
 * Registers the damageable components with the engine by type. A new component of this module
 * needs its own line here to be registered with the others.
 */
#include "toolkit/damageable/register_toolkit_damageable.h"

#include "engine/serial/register_component.h"
#include "toolkit/damageable/damageable.h"
#include "toolkit/damageable/damageable_anim.h"
#include "toolkit/damageable/damageable_destroy.h"
#include "toolkit/damageable/damageable_fx.h"
#include "toolkit/damageable/damageable_regen_delay.h"
#include "toolkit/damageable/damageable_vibrate.h"

namespace Ovix::Damageable {

void RegisterToolkitDamageable() {
  eng::RegisterComponent<Damageable>();
  // The base class can be registered too: its event callbacks have empty bodies, so it is not
  // abstract.
  eng::RegisterComponent<DamageableListener>();
  eng::RegisterComponent<DamageableAnim>();
  eng::RegisterComponent<DamageableFx>();
  eng::RegisterComponent<DamageableVibrate>();
  eng::RegisterComponent<DamageableDestroy>();
  eng::RegisterComponent<DamageableRegenDelay>();
}

}  // namespace Ovix::Damageable
