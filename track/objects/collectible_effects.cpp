/*
 * Applies each pick-up's gift to the rider. The base call comes first in each override and marks
 * the effect used, even when the rider has no movement component.
 */
#include <algorithm>

#include "match/characters/player.h"
#include "track/objects/collectible_boost.h"
#include "track/objects/collectible_currency.h"
#include "track/objects/collectible_fuel.h"

void CollectibleBoost::ApplyEffect(Player& player) {
  CollectibleEffect::ApplyEffect(player);
  if (PlayerMovement* m = player.playerMovement.get()) m->TakeBoost();
}

void CollectibleCurrency::ApplyEffect(Player& player) {
  CollectibleEffect::ApplyEffect(player);
  player.CollectCurrency(nbrCurrency);
}

void CollectibleFuel::ApplyEffect(Player& player) {
  CollectibleEffect::ApplyEffect(player);
  PlayerMovement* m = player.playerMovement.get();
  if (!m) return;
  const float max = static_cast<float>(m->GetMaxFuel());
  // At 9.5 of 10, a can of 1 gives 10. The inner max keeps clamp's upper bound from falling below
  // its lower one.
  m->set_currentFuel(std::clamp(m->currentFuel() + nbrFuel, 0.0f, std::max(max, 0.0f)));
}
