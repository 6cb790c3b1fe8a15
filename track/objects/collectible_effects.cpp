/*
 * Each override calls the base first, which marks the effect as used so that CanUse can refuse a
 * second one-shot pick-up, then makes its one call on the rider.
 */
#include "defs/i_track_rider.h"
#include "track/objects/collectible_boost.h"
#include "track/objects/collectible_currency.h"
#include "track/objects/collectible_fuel.h"

void CollectibleBoost::ApplyEffect(ITrackRider& rider) {
  CollectibleEffect::ApplyEffect(rider);
  rider.TakeBoost();
}

void CollectibleCurrency::ApplyEffect(ITrackRider& rider) {
  CollectibleEffect::ApplyEffect(rider);
  rider.CollectCurrency(nbrCurrency);
}

void CollectibleFuel::ApplyEffect(ITrackRider& rider) {
  CollectibleEffect::ApplyEffect(rider);
  rider.AddFuel(nbrFuel);
}
