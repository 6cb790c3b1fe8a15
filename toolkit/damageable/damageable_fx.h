#pragma once
#include "toolkit/damageable/damageable_listener.h"
#include "toolkit/fx/fx.h"

namespace Ovix::Damageable {

// Plays an effect at its own node on a hit (only while still alive), a death or a heal.
class DamageableFx : public DamageableListener {
 public:
  eng::ObjectRef<eng::Transform> fxOverrideParent;
  eng::ObjectRef<MoxaToolkit::FX> hitFx;
  eng::ObjectRef<MoxaToolkit::FX> dieFx;
  eng::ObjectRef<MoxaToolkit::FX> healFx;

  template <class V>
  void Reflect(V& v) {
    DamageableListener::Reflect(v);
    v("fxOverrideParent", fxOverrideParent);
    v("hitFx", hitFx);
    v("dieFx", dieFx);
    v("healFx", healFx);
  }

  void OnHit(const DamageableHitData&) override;
  void OnDie(const DamageableDieData&) override { Play(dieFx.get()); }
  void OnHeal(const DamageableHealData&) override { Play(healFx.get()); }

 private:
  void Play(MoxaToolkit::FX* fx);
};

}  // namespace Ovix::Damageable
