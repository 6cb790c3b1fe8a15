/*
 * Drives the rider panel from the player's movement. SetPlayer moves the landing subscription to
 * the new rider, resets the widgets and places the best-score marker. Update then feeds speed,
 * fuel and distance to the widgets and ends the landing text that OnTriggerActionGround started.
 * While there is no movement, Update leaves the panel as it stands.
 */
#include "ui/hud/ui_info_player.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "race/characters/player.h"
#include "rider/movement/player_movement.h"
#include "toolkit/localization/language_io.h"
#include "toolkit/random/moxa_random.h"

using Ovix::MoxaToolkit::MoxaRandom;

namespace {
void SetAll(const std::vector<eng::ObjectRef<eng::GameObject>>& list, bool active) {
  for (const auto& g : list)
    if (g) g->SetActive(active);
}
}  // namespace

PlayerMovement* UIInfoPlayer::Movement() const {
  ::Player* p = player_.get();
  return p ? p->playerMovement.get() : nullptr;
}

void UIInfoPlayer::Unsubscribe() {
  // Goes by subscribed_ rather than player_, since the handler must come off the very movement it
  // was added to, even if the player has since changed.
  if (PlayerMovement* m = subscribed_.get())
    m->onTriggetActionOnGround -= eng::Bind(this, &UIInfoPlayer::OnTriggerActionGround);
  subscribed_.Reset(nullptr);
}

void UIInfoPlayer::OnDestroy() { Unsubscribe(); }

void UIInfoPlayer::SetPlayer(::Player* player, int64_t bestScore) {
  Unsubscribe();
  player_.Reset(player);
  bestScore_ = bestScore;
  if (PlayerMovement* m = Movement()) {
    m->onTriggetActionOnGround += eng::Bind(this, &UIInfoPlayer::OnTriggerActionGround);
    subscribed_.Reset(m);
  }
  perfectTextTimer_ = 0.0f;
  ResetPanel();
  UpdateBestScore();
}

void UIInfoPlayer::ResetPanel() {
  SetAll(listOnActionGroundGood, false);
  SetAll(listOnActionGroundBad, false);
  if (auto* g = fuel.get()) {
    // The gauge starts from 1 and then heads for the rider's ratio; with a maximum fuel of 0 it
    // stays at 1.
    g->QuickResetToLevel(0, 1.0f);
    if (PlayerMovement* m = Movement(); m && m->GetMaxFuel() > 0) g->SetTargetValue(m->ratioFuel());
  }
  if (auto* c = distanceText.get()) c->Init(0);
  if (auto* c = prctDistanceText.get()) c->Init(0);
  if (auto* g = gaugeDistance.get()) g->QuickResetToLevel(0, 0.0f);
  if (auto* c = speedText.get()) c->Init(0);
  if (eng::Transform* n = pivotNeedle.get()) n->set_localRotation(eng::Quaternion(1, 0, 0, 0));
  needleAngle_ = 0.0f;
  isActiveCHeckDisable_ = false;
}

void UIInfoPlayer::UpdateBestScore() {
  if (eng::GameObject* g = parentBestScore.get()) g->SetActive(bestScore_ > 0);
  if (bestScore_ <= 0) return;
  PlayerMovement* m = Movement();
  const float finish = m ? m->finishPosZ : 0.0f;
  // No finish means nothing to divide by, so the marker is not moved.
  if (finish <= 0.0f) return;
  // A best from a longer layout of this level still reads at most the whole piste.
  const float ratio = std::clamp(static_cast<float>(bestScore_) / finish, 0.0f, 1.0f);
  // A best of 150 on a finish of 400 gives 0.375 and reads 37, as the cast drops the fraction; a
  // best of 500 is held to 1 and reads 100.
  if (auto* c = prctBestDistanceText.get()) c->SetTargetValue(static_cast<int64_t>(ratio * 100.0f));
  if (auto* g = gaugeBestDistance.get()) g->SetTargetValue(ratio);
}

void UIInfoPlayer::Update() {
  PlayerMovement* m = Movement();
  if (!m) return;
  if (auto* g = fuel.get(); g && m->GetMaxFuel() > 0) g->SetTargetValue(m->ratioFuel());
  const float speed = m->currentSpeed();
  if (auto* c = speedText.get()) c->SetTargetValue(static_cast<int64_t>(speed * ratioMulti));
  const float maxSpeed = m->GetMaxSpeedGlobal();
  // With the default sweep of 240, half the maximum speed gives -120. The clamp stops the needle
  // at -240 above the maximum and at 0 for a negative speed, and a maximum of 0 is caught before
  // the division.
  needleAngle_ = maxSpeed == 0.0f ? 0.0f : -(std::clamp(speed / maxSpeed, 0.0f, 1.0f) * maxRotationNeedle);
  if (eng::Transform* n = pivotNeedle.get()) n->set_localRotation(eng::Quat::Euler(0.0f, 0.0f, needleAngle_));
  // The race screen refreshes the distance each frame: a win reads the value it left. It is
  // counted down the piste, never backwards and never past the finish.
  const int32_t distance = m->GetPositionZ();
  const float ratio = m->finishPosZ > 0.0f ? std::clamp(m->ratioDistance(), 0.0f, 1.0f) : 0.0f;
  if (auto* c = distanceText.get()) c->SetTargetValue(distance);
  if (auto* c = prctDistanceText.get()) c->SetTargetValue(static_cast<int64_t>(ratio * 100.0f));
  if (auto* g = gaugeDistance.get()) g->SetTargetValue(ratio);
  if (isActiveCHeckDisable_) {
    perfectTextTimer_ -= eng::Time::deltaTime();
    if (perfectTextTimer_ <= 0.0f) {
      isActiveCHeckDisable_ = false;
      SetAll(listOnActionGroundGood, false);
      SetAll(listOnActionGroundBad, false);
    }
  }
}

void UIInfoPlayer::OnTriggerActionGround(const std::string&, bool good) {
  // Both lists need entries: if either is empty, no text shows for a good or a bad landing.
  if (listOnActionGroundGood.empty() || listOnActionGroundBad.empty()) return;
  auto& show = good ? listOnActionGroundGood : listOnActionGroundBad;
  auto& hide = good ? listOnActionGroundBad : listOnActionGroundGood;
  // Clearing both lists first keeps one text on at a time when landings follow closely.
  SetAll(show, false);
  SetAll(hide, false);
  if (eng::GameObject* g = show[static_cast<size_t>(MoxaRandom::ListIndex(show))].get()) g->SetActive(true);
  if (eng::Animator* a = animText.get()) {
    a->ResetTrigger("Play");
    a->SetTrigger("Play");
  }
  isActiveCHeckDisable_ = true;
  // A new landing restarts the full duration, whatever was left of the last one.
  perfectTextTimer_ = actionGroundTextDuration;
}
