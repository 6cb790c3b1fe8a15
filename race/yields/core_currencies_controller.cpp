/*
 * Keeps one race's coin total and announces payments through events, clamping 64-bit sums back to
 * 32 bits.
 */
#include "race/yields/core_currencies_controller.h"

#include <algorithm>
#include <limits>

namespace {
// Sums stay in 32 bits, as the saved counts and the counters expect, without wrapping negative.
int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

void CoreCurrenciesController::Reset() {
  won_ = 0;
  multiplied_ = false;
}

void CoreCurrenciesController::WinCurrency(int32_t count, eng::GameObject* from) {
  won_ = Saturate(int64_t{won_} + count);
  onWinCurrencies.Invoke(count, from);
}

void CoreCurrenciesController::MultiplyCurrencies(eng::GameObject* from) {
  if (multiplied_) return;
  // With 20 coins and a multiplier of 3 the total becomes 60 and 40 are paid out.
  const int64_t old = won_;
  const int64_t multiplied = int64_t{def_.currencyMultiplier} * old;
  won_ = Saturate(multiplied);
  onWinCurrencies.Invoke(Saturate(int64_t{won_} - old), from);
  // Set between the two events: only onMultiplyCurrencies listeners already see
  // CurrenciesMultiplied as true.
  multiplied_ = true;
  onMultiplyCurrencies.Invoke();
}
