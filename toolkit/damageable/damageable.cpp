/*
 * Changes the hit points and then raises the matching event, so a listener that reads them sees
 * the new value. A hit raises onHit first and onDie after it, and only if the hit points are still
 * 0 once the onHit listeners have run.
 */
#include "toolkit/damageable/damageable.h"

#include <algorithm>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"

namespace Ovix::Damageable {

namespace {
int32_t NotNegative(int32_t amount, const char* what, const eng::Component& c) {
  if (amount >= 0) return amount;
  eng::Debug::LogWarning(std::string("Damageable ") + c.gameObject().name() + ": negative " + what + " " +
                         std::to_string(amount) + " counts as 0");
  return 0;
}
}  // namespace

void Damageable::SetInitHp(int32_t hp) {
  if (hp < 1) {
    eng::Debug::LogWarning("Damageable " + gameObject().name() + ": initHp " + std::to_string(hp) + " raised to 1");
    hp = 1;
  }
  // Also refills the current hit points, before listeners hear of the change.
  initHp = currentHp_ = hp;
  onChangeInitHp();
}

int32_t Damageable::TakeDamages(int32_t damages, const DamagerData& from) {
  if (currentHp_ <= 0) return 0;
  damages = NotNegative(damages, "damage", *this);
  const int32_t old = currentHp_;
  currentHp_ = static_cast<int32_t>(std::max<int64_t>(int64_t{old} - damages, 0));
  const int32_t effective = old - currentHp_;
  onHit(DamageableHitData{from, damages, effective});
  if (currentHp_ <= 0) onDie(DamageableDieData{from});
  return effective;
}

int32_t Damageable::Heal(int32_t value) {
  value = NotNegative(value, "heal", *this);
  // With initHp 100 and 95 left, a heal of 10 gives 5. The inner max keeps the result from going
  // negative if initHp was lowered below the current value.
  const int32_t effective = int64_t{currentHp_} + value > initHp ? std::max(initHp - currentHp_, 0) : value;
  currentHp_ += effective;
  onHeal(DamageableHealData{value, effective});
  return effective;
}

void Damageable::Kill() {
  currentHp_ = 0;
  onDie(DamageableDieData{});
}

// Leaves the hit points alone.
void Damageable::Die(const DamagerData& killer) { onDie(DamageableDieData{killer}); }

}  // namespace Ovix::Damageable
