#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "toolkit/damageable/damageable.h"

namespace Ovix::Damageable {

// Base of the components that react to a damageable: the one assigned, else the one on its
// own object. Without either it subscribes to nothing.
class DamageableListener : public eng::Behaviour {
 public:
  eng::ObjectRef<Damageable> damageable;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("damageable", damageable);
  }

  void Awake() override;
  void OnDestroy() override;
  virtual void OnHit(const DamageableHitData&) {}
  virtual void OnDie(const DamageableDieData&) {}
  virtual void OnHeal(const DamageableHealData&) {}

 private:
  // Forwarders: Bind needs the exact member, and the virtuals are overridden below.
  void Hit(const DamageableHitData& d) { OnHit(d); }
  void Died(const DamageableDieData& d) { OnDie(d); }
  void Healed(const DamageableHealData& d) { OnHeal(d); }
  eng::ObjectRef<Damageable> subscribed_;
};

}  // namespace Ovix::Damageable
