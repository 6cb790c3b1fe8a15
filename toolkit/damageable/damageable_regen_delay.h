#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "toolkit/damageable/damageable.h"

namespace Ovix::Damageable {

// Heals back what a hit took, healDelay seconds after the last hit, in ticks of tickDuration.
// A heal of the whole bar lasts healDuration; a partial one lasts its share of it.
class DamageableRegenDelay : public eng::Behaviour {
 public:
  eng::ObjectRef<Damageable> damageable;
  float healDelay = 1.0f;
  float healDuration = 2.0f;
  float tickDuration = 0.15f;
  eng::Coroutine healDelayedCoroutine;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("damageable", damageable);
    v("healDelay", healDelay);
    v("healDuration", healDuration);
    v("tickDuration", tickDuration);
  }

  void Start() override;
  void OnDestroy() override;
  // Starts healing what is missing now, without the wait.
  void ForceHeal();

  // Hit points given by one tick of a heal of `amount` spread over `duration`, after `total`
  // has been counted: the whole-number part that the tick crosses.
  static int32_t TickHeal(double total, double perTick);
  static double PerTick(int32_t amount, float duration, float tick);

 private:
  void OnHit(const DamageableHitData&);
  eng::Routine HealAfterDelay(int32_t missing, float duration);
  eng::Routine TickingHeal(int32_t amount, float duration);
  eng::ObjectRef<Damageable> subscribed_;
};

}  // namespace Ovix::Damageable
