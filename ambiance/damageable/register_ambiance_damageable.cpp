/*
 * Makes both hit-blink components known to the engine; MaterialBlink, which they drive, is
 * registered by RegisterAmbiance.
 */
#include "ambiance/damageable/register_ambiance_damageable.h"

#include "ambiance/damageable/damageable_hit_blink.h"
#include "engine/serial/register_component.h"

namespace Ovix::Damageable {

void RegisterAmbianceDamageable() {
  eng::RegisterComponent<DamageableHitBlink>();
  eng::RegisterComponent<DamageableHitBlinkChildren>();
}

}  // namespace Ovix::Damageable
