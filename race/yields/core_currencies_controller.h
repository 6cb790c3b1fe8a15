#pragma once
#include <cstdint>

#include "defs/core_currencies_def.h"
#include "engine/core/event.h"

namespace eng {
class GameObject;
}

// The coins of one race. Every payment goes out at once through onWinCurrencies (to the saved
// currency and the coin counter); CurrenciesWon only sums them for the race.
class CoreCurrenciesController {
 public:
  // amount, and the node the coins fly from
  eng::Event<int32_t, eng::GameObject*> onWinCurrencies;
  eng::Event<> onMultiplyCurrencies;

  const CoreCurrenciesDef& Def() const { return def_; }
  int32_t CurrenciesWon() const { return won_; }
  bool CurrenciesMultiplied() const { return multiplied_; }

  void Setup(const CoreCurrenciesDef& def) { def_ = def; }
  void Reset();
  void WinCurrency(int32_t count, eng::GameObject* from);
  // Once per race: the race's coins times Def().currencyMultiplier; only the difference is paid.
  void MultiplyCurrencies(eng::GameObject* from);

 private:
  CoreCurrenciesDef def_;
  int32_t won_ = 0;
  bool multiplied_ = false;
};
