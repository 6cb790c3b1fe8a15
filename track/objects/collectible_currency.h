#pragma once
#include <cstdint>

#include "track/objects/collectible_effect.h"

// A coin: pays nbrCurrency coins (times the rider's income) through the rider.
class CollectibleCurrency : public CollectibleEffect {
 public:
  int32_t nbrCurrency = 1;

  void ApplyEffect(ITrackRider& rider) override;

  template <class V>
  void Reflect(V& v) {
    CollectibleEffect::Reflect(v);
    v("nbrCurrency", nbrCurrency);
  }
};
