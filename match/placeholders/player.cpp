/*
 * Connects the rider's parts: Awake looks up those not already set and hooks Go to the character's
 * onGo, which starts the movement. Update then compares the distance with the finish, and won_
 * keeps it from declaring the win again before the next Go.
 */
#include "match/placeholders/player.h"

#include <cmath>

#include "engine/core/game_object.h"

void Player::Awake() {
  if (!playerMovement) playerMovement.Reset(GetComponent<PlayerMovement>());
  if (!character) character.Reset(GetComponent<::Character>());
  if (character) character->onGo += eng::Bind(this, &Player::Go);
}

void Player::Go() {
  won_ = false;
  if (playerMovement) playerMovement->Go();
}

void Player::Update() {
  PlayerMovement* m = playerMovement.get();
  if (m && m->moving && !won_ && m->positionZ >= m->finishPosZ) WinTrigger();
}

int32_t Player::GetCurrencyGameOver() const {
  const float z = playerMovement ? playerMovement->positionZ : 0.0f;
  return static_cast<int32_t>(incomeValue * z);
}

void Player::CollectCurrency(int32_t nbr) {
  // At income 1.5, 3 coins make 4.5 and pay 4, while 5 coins make 7.5 and pay 8.
  onWinCurrency.Invoke(static_cast<int32_t>(std::nearbyint(incomeValue * static_cast<float>(nbr))));
}

void Player::WinTrigger() {
  won_ = true;
  if (playerMovement) playerMovement->Win();
  onWin.Invoke();
}
