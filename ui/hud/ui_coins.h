#pragma once
#include "engine/core/reflect_refs.h"
#include "match/fwd.h"
#include "ui/hud/ui_popping_counter.h"

// The coin counter: the coins owned, with the race's gains flying in.
class UICoins : public UIPoppingCounter {
 public:
  template <class V>
  void Reflect(V& v) {
    UIPoppingCounter::Reflect(v);
  }

  void Setup(AppController* app) override;
  int64_t GetCounterValue() override;
  void OnDestroy() override;

 private:
  eng::ObjectRef<CoreController> core_;
};
