/*
 * Declares the registration of the hit-blink components, separate from RegisterAmbiance.
 */
#pragma once

namespace Ovix::Damageable {
void RegisterAmbianceDamageable();
}
