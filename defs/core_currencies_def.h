#pragma once
#include <cstdint>

// Currencies of a race.
struct CoreCurrenciesDef {
  int32_t currencyMultiplier = 0;  // factor of CoreCurrenciesController::MultiplyCurrencies

  template <class V>
  void Reflect(V& v) {
    v("currencyMultiplier", currencyMultiplier);
  }
};
