#pragma once
#include "track/objects/collectible_effect.h"

// A boost arrow: the rider's arrow boost.
class CollectibleBoost : public CollectibleEffect {
 public:
  void ApplyEffect(ITrackRider& rider) override;

  template <class V>
  void Reflect(V& v) {
    CollectibleEffect::Reflect(v);
  }
};
