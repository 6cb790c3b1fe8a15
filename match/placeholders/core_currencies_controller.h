/*
 * Keeps the running currency total of a race and passes each payment on with its source.
 */
#pragma once
#include <cstdint>

#include "engine/core/event.h"
#include "match/defs/core_currencies_def.h"

namespace eng {
class GameObject;
}

// Placeholder: the currencies won in a race; every payment goes out through onWinCurrencies.
class CoreCurrenciesController {
 public:
  eng::Event<int32_t, eng::GameObject*> onWinCurrencies;

  const CoreCurrenciesDef& Def() const { return def_; }
  int32_t CurrenciesWon() const { return won_; }
  bool CurrenciesMultiplied() const { return multiplied_; }

  void Setup(const CoreCurrenciesDef& def) { def_ = def; }
  void Reset() {
    won_ = 0;
    multiplied_ = false;
  }
  void WinCurrency(int32_t count, eng::GameObject* from) {
    // Added before the event goes out, so a handler that reads CurrenciesWon() already sees this
    // payment: from 4, a payment of 2 reads as 6.
    won_ += count;
    onWinCurrencies.Invoke(count, from);
  }

 private:
  CoreCurrenciesDef def_;
  int32_t won_ = 0;
  bool multiplied_ = false;
};
