/*
 * Registers the damageable counter and gauge with the engine; another widget here needs its own
 * call.
 */
#include "ui/damageable/register_ui_damageable.h"

#include "engine/serial/register_component.h"
#include "ui/damageable/ui_damageable_counter.h"
#include "ui/damageable/ui_damageable_gauge.h"

namespace Ovix::Damageable {

void RegisterUIDamageable() {
  eng::RegisterComponent<UIDamageableCounter>();
  eng::RegisterComponent<UIDamageableGauge>();
}

}  // namespace Ovix::Damageable
