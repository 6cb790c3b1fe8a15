/*
 * Declares the one call that registers the damageable components.
 */
#pragma once

namespace Ovix::Damageable {
void RegisterToolkitDamageable();
}
