#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "toolkit/damageable/damageable_data.h"
#include "toolkit/pooling/pooled_object_listener.h"

namespace Ovix::Damageable {

// Integer hit points with hit, heal and death events. Amounts are never negative: a negative
// damage or heal counts as 0 (a warning names the object), and sums are computed wide so a
// huge heal fills up to the maximum instead of wrapping.
class Damageable : public eng::Behaviour, public MoxaToolkit::Pooling::PooledObjectListener {
 public:
  int32_t initHp = 1;

  eng::Event<> onChangeInitHp;
  eng::Event<const DamageableHitData&> onHit;
  eng::Event<const DamageableHealData&> onHeal;
  eng::Event<const DamageableDieData&> onDie;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("initHp", initHp);
  }

  int32_t InitHp() const { return initHp; }
  int32_t CurrentHp() const { return currentHp_; }
  // 0 when initHp is not positive (a content error), so ratios stay finite.
  float HpRatio() const { return initHp > 0 ? static_cast<float>(currentHp_) / static_cast<float>(initHp) : 0.0f; }
  bool Alive() const { return currentHp_ > 0; }
  bool AtMax() const { return currentHp_ >= initHp; }

  // hp below 1 is raised to 1: a damageable born dead would die on no hit at all.
  void SetInitHp(int32_t hp);
  void Respawn() { currentHp_ = initHp; }
  // Hit points removed; 0 and no event on a dead damageable.
  int32_t TakeDamages(int32_t damages, const DamagerData& from);
  // Hit points added (up to initHp); works at 0 hit points too.
  int32_t Heal(int32_t value);
  void Kill();
  void Die(const DamagerData& killer);
  void DebugDamages(int32_t amount) { TakeDamages(amount, {}); }
  void DebugHeal(int32_t amount) { Heal(amount); }

  void Awake() override { currentHp_ = initHp; }
  void OnRelease() override {}
  void OnReset() override { currentHp_ = initHp; }

 private:
  int32_t currentHp_ = 1;
};

}  // namespace Ovix::Damageable
