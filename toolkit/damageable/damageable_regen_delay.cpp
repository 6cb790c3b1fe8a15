/*
 * Restores lost hit points after a delay. Each hit cancels the pending heal and starts a new
 * coroutine, which waits and then heals in ticks. Fractions of a hit point are carried in a
 * running total, so rounding does not lose them.
 */
#include "toolkit/damageable/damageable_regen_delay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace Ovix::Damageable {

void DamageableRegenDelay::Start() {
  if (!damageable) damageable.Reset(GetComponent<Damageable>());
  if (Damageable* d = damageable.get()) {
    d->onHit += eng::Bind(this, &DamageableRegenDelay::OnHit);
    subscribed_.Reset(d);
  }
}

void DamageableRegenDelay::OnDestroy() {
  if (Damageable* d = subscribed_.get()) d->onHit -= eng::Bind(this, &DamageableRegenDelay::OnHit);
  subscribed_.Reset(nullptr);
}

void DamageableRegenDelay::OnHit(const DamageableHitData&) {
  Damageable* d = damageable.get();
  if (!d) return;
  if (healDelayedCoroutine.IsRunning()) StopCoroutine(healDelayedCoroutine);
  const int32_t missing = d->InitHp() - d->CurrentHp();
  // The hit is already subtracted here. With 40 of 100 left, 60 are missing and the heal lasts 2 x
  // 0.6 = 1.2 s.
  healDelayedCoroutine = StartCoroutine(HealAfterDelay(missing, healDuration * (1.0f - d->HpRatio())));
}

void DamageableRegenDelay::ForceHeal() {
  Damageable* d = damageable.get();
  if (!d) return;
  const int32_t missing = d->InitHp() - d->CurrentHp();
  if (missing > 0) healDelayedCoroutine = StartCoroutine(TickingHeal(missing, (1.0f - d->HpRatio()) * healDuration));
}

eng::Routine DamageableRegenDelay::HealAfterDelay(int32_t missing, float duration) {
  if (missing == 0) co_return;
  co_await eng::WaitForSeconds(healDelay);
  co_await TickingHeal(missing, duration);
}

double DamageableRegenDelay::PerTick(int32_t amount, float duration, float tick) {
  // The heal lasts `duration`: each tick gives its share. No duration or no tick: all at once,
  // so a zero tick can never spin.
  if (!(duration > 0.0f) || !(tick > 0.0f)) return amount;
  // 60 over 1.2 s in ticks of 0.15 s gives 7.5. The lower bound keeps the total growing, so the
  // loop ends.
  return std::max(static_cast<double>(amount) * tick / duration, 1e-3);
}

int32_t DamageableRegenDelay::TickHeal(double total, double perTick) {
  // With 7.5 a tick, a total of 7.5 gives trunc(15 - 7) = 8, and a total of 15 gives trunc(22.5 -
  // 15) = 7.
  return static_cast<int32_t>(std::trunc(total + perTick - std::trunc(total)));
}

eng::Routine DamageableRegenDelay::TickingHeal(int32_t amount, float duration) {
  const double p = PerTick(amount, duration, tickDuration);
  double total = 0;
  int32_t given = 0;
  while (total < amount) {
    // The last tick may overshoot: 50 at 7.5 a tick has given 45 after six ticks, so the seventh
    // is cut from 7 to 5.
    const int32_t n = std::min(TickHeal(total, p), amount - given);
    if (n > 0) {
      if (Damageable* d = damageable.get()) d->Heal(n);
      given += n;
    }
    total += p;
    // Ends right after the last share instead of waiting one more tick.
    if (total >= amount) break;
    co_await eng::WaitForSeconds(std::max(tickDuration, 0.0f));
  }
}

}  // namespace Ovix::Damageable
