/*
 * Declares the one call that registers the damageable UI components.
 */
#pragma once

namespace Ovix::Damageable {
void RegisterUIDamageable();
}
