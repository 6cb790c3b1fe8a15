#pragma once
#include "track/objects/collectible_effect.h"

// A fuel can: adds nbrFuel to the rider's fuel, kept between 0 and the rider's maximum.
class CollectibleFuel : public CollectibleEffect {
 public:
  float nbrFuel = 1.0f;

  void ApplyEffect(ITrackRider& rider) override;

  template <class V>
  void Reflect(V& v) {
    CollectibleEffect::Reflect(v);
    v("nbrFuel", nbrFuel);
  }
};
