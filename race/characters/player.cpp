/*
 * Links touch input, the movement component and the race's result events. Awake finds the
 * components and subscribes to them, Update steps the movement once per call, and the input
 * methods turn screen positions into drag, dive and jump requests. Endings come back from the
 * movement as events, hide the skin and go out again through onForceGameOver. Nearly every path
 * tolerates a missing movement or character by doing nothing.
 */
#include "race/characters/player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/platform/screen.h"
#include "profile/upgrades/upgradable_controller.h"
#include "rider/movement/player_movement.h"

using Ovix::MoxaToolkit::FX;

// References that are already set are kept, and the lookup fills only the empty ones. It has to
// come before the subscriptions, which are skipped for a reference that is still null.
void Player::Awake() {
  if (!playerMovement) playerMovement.Reset(GetComponent<PlayerMovement>());
  if (!character) character.Reset(GetComponent<::Character>());
  if (character) {
    character->onGo += eng::Bind(this, &Player::Go);
    character->onSetup += eng::Bind(this, &Player::Setup);
  }
  if (playerMovement) {
    playerMovement->onForceGameOver += eng::Bind(this, &Player::ForceGameOver);
    playerMovement->onGameOverWater += eng::Bind(this, &Player::GameOverWater);
  }
}

// Mirrors Awake: each binding added there is removed here, so a new subscription needs a line in
// both.
void Player::OnDestroy() {
  if (character) {
    character->onGo -= eng::Bind(this, &Player::Go);
    character->onSetup -= eng::Bind(this, &Player::Setup);
  }
  if (playerMovement) {
    playerMovement->onForceGameOver -= eng::Bind(this, &Player::ForceGameOver);
    playerMovement->onGameOverWater -= eng::Bind(this, &Player::GameOverWater);
  }
}

void Player::Setup() {
  if (playerMovement) playerMovement->Setup(character ? character->CurrentSkin() : nullptr);
}

void Player::Go() {
  if (playerMovement) playerMovement->Go();
}

void Player::Update() {
  if (playerMovement) playerMovement->UpdatePlayerMovement();
}

// --- Input ----------------------------------------------------------------------------------

void Player::InputDown(const eng::Vector3& p) {
  PlayerMovement* m = playerMovement.get();
  if (m) {
    m->TryDiving(true);
    // Clears what the previous drag left, so a new touch starts from zero offset and from the
    // rotation targeted at this moment.
    m->dragDeltaX = 0;
    m->screenRatioX = 0;
    m->dragStartYRotation = m->targetYRotation;
  }
  lastScreenPos = startScreenPos = p;
}

void Player::InputMove(const eng::Vector3& p) {
  PlayerMovement* m = playerMovement.get();
  if (m) {
    const float width = m->ratioScreenMaxAngle * static_cast<float>(eng::Screen::width());
    // The first value is the step since the last event, the second the whole offset from the touch
    // point as a share of width. With a ratio of 0.5 on a 1000-pixel screen, width is 500, and a
    // finger 250 pixels right of its start gives 0.5. A zero width gives 0 instead of a division
    // by zero.
    m->UpdateDragDeltaX(p.x - lastScreenPos.x, width != 0 ? (p.x - startScreenPos.x) / width : 0.0f);
    m->TryDiving(true);
  }
  // Must follow the drag update, or each step would measure zero.
  lastScreenPos = p;
}

void Player::InputUp() {
  PlayerMovement* m = playerMovement.get();
  if (!m) return;
  m->TryDiving(false);
  // Only a real release tries a jump, after the dive has been ended; InputCancel clears the same
  // drag state without one.
  m->TryJump();
  m->dragDeltaX = 0;
  m->screenRatioX = 0;
}

void Player::InputCancel() {
  PlayerMovement* m = playerMovement.get();
  if (!m) return;
  m->TryDiving(false);
  m->dragDeltaX = 0;
  m->screenRatioX = 0;
}

// --- Currencies and endings -----------------------------------------------------------------

LevelsHandler* Player::GetLevelsHandler() {
  if (!upgradesSearched_) {
    // Set before the search, so a failed lookup is not repeated on later calls. The levels handler
    // itself is asked for afresh each time.
    upgradesSearched_ = true;
    upgrades_.Reset(GetComponentInParent<UpgradableController>(true));
  }
  return upgrades_ ? upgrades_->CurrentLevelsHandler() : nullptr;
}

float Player::GetIncomeValue() {
  LevelsHandler* h = GetLevelsHandler();
  return h ? incomeValue.GetValue(*h) : 0.0f;
}

int32_t Player::GetCurrencyGameOver() {
  // The distance down the piste; a pay is never negative, whatever the income table holds.
  const float run = playerMovement ? static_cast<float>(std::max(0, playerMovement->positionZ())) : 0.0f;
  // An income of 1.5 over a distance of 25 gives 37.5 and pays 37, where CollectCurrency would
  // round the same amount to 38.
  return std::max(0, static_cast<int32_t>(GetIncomeValue() * run));
}

void Player::CollectCurrency(int32_t nbr) {
  const float amount = GetIncomeValue() * static_cast<float>(nbr);
  onWinCurrency.Invoke(static_cast<int32_t>(eng::Mathf::Round(amount)));
}

void Player::TakeBoost() {
  if (playerMovement) playerMovement->TakeBoost();
}

void Player::TakeObstacle(bool gameover) {
  if (playerMovement) playerMovement->TakeObstacle(gameover);
}

void Player::AddFuel(float amount) {
  PlayerMovement* m = playerMovement.get();
  if (!m) return;
  const float max = static_cast<float>(m->GetMaxFuel());
  // With 90 in the tank and a maximum of 100, adding 30 stops at 100, and a negative amount stops
  // at 0. Raising a negative maximum to 0 keeps the bounds in order, which std::clamp requires.
  m->set_currentFuel(std::clamp(m->currentFuel() + amount, 0.0f, std::max(max, 0.0f)));
}

void Player::WinTrigger() {
  if (playerMovement) playerMovement->Win();
  CharacterSkin* skin = character ? character->CurrentSkin() : nullptr;
  if (skin) {
    skin->gameObject().SetActive(false);
    skin->SetTrigger("Win");
  }
  // Raised last, so listeners run after the movement has been told of the win.
  onWin.Invoke();
}

void Player::EndWithEffect(FX* fx) {
  eng::Transform* parent = transform().parent();
  FX::TryPlayInstance(fx, &transform(), parent);
  if (CharacterSkin* skin = character ? character->CurrentSkin() : nullptr) skin->gameObject().SetActive(false);
  // Listeners run once the effect has been requested and the skin is hidden.
  onForceGameOver.Invoke();
}

void Player::ForceGameOver() { EndWithEffect(fxExplose.get()); }
void Player::GameOverWater() { EndWithEffect(fxWatterExplode.get()); }
