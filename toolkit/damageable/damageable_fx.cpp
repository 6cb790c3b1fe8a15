/*
 * Plays the effects; hit points drop before onHit is raised, so a killing hit skips hitFx.
 */
#include "toolkit/damageable/damageable_fx.h"

namespace Ovix::Damageable {

void DamageableFx::OnHit(const DamageableHitData&) {
  if (Damageable* d = damageable.get(); d && d->Alive()) Play(hitFx.get());
}

void DamageableFx::Play(MoxaToolkit::FX* fx) {
  MoxaToolkit::FX::TryPlayInstance(fx, &transform(), fxOverrideParent.get());
}

}  // namespace Ovix::Damageable
