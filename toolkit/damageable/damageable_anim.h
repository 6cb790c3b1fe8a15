/*
 * Maps each damageable event to one animator trigger. The base class delivers the events, Awake
 * checks the triggers against the animator, and Fire sets the one that belongs to the event.
 */
#pragma once
#include "engine/animation/animator.h"
#include "toolkit/damageable/damageable_listener.h"
#include "toolkit/utils/animator_cached_parameter.h"

namespace Ovix::Damageable {

// Fires "Hit", "Die" or "Heal" on an animator, each only when the animator has it.
class DamageableAnim : public DamageableListener {
 public:
  eng::ObjectRef<eng::Animator> anim;
  // The names are defaults; Reflect exposes all three parameters, so data can replace them.
  MoxaToolkit::AnimatorCachedParameter hitTrigger{"Hit"};
  MoxaToolkit::AnimatorCachedParameter dieTrigger{"Die"};
  MoxaToolkit::AnimatorCachedParameter healTrigger{"Heal"};

  template <class V>
  void Reflect(V& v) {
    DamageableListener::Reflect(v);
    v("anim", anim);
    v("hitTrigger", hitTrigger);
    v("dieTrigger", dieTrigger);
    v("healTrigger", healTrigger);
  }

  void Awake() override;
  void OnHit(const DamageableHitData&) override { Fire(hitTrigger); }
  void OnDie(const DamageableDieData&) override { Fire(dieTrigger); }
  void OnHeal(const DamageableHealData&) override { Fire(healTrigger); }

 private:
  // Does nothing without an animator or with an invalid parameter.
  void Fire(MoxaToolkit::AnimatorCachedParameter& p);
};

}  // namespace Ovix::Damageable
