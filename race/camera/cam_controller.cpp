/*
 * Turns the rider's speed and boost state into field of view and speed lines on each Update, and
 * answers the rider's shake and boost events with camera noise and effects. Setup must come first:
 * it stores the rider, subscribes to those events and enables the noise channel, and Update does
 * nothing without a rider. Setup may be repeated for a new race, while Win and GameOver end one.
 */
#include "race/camera/cam_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "race/characters/player.h"
#include "rider/movement/player_movement.h"

namespace {
// Systems already in the wanted state are left alone, so a running one is not restarted; empty
// references are skipped.
void SetParticles(std::vector<eng::ObjectRef<eng::ParticleSystem>>& list, bool active) {
  for (auto& ref : list) {
    eng::ParticleSystem* p = ref.get();
    if (!p) continue;
    if (active && !p->isPlaying())
      p->Play();
    else if (!active && p->isPlaying())
      p->Stop();
  }
}
}  // namespace

// The active flags start as false, so an unforced call would return early and leave a system that
// is already playing switched on.
void CamController::Awake() {
  ActiveParticleSpeed(false, true);
  ActiveParticleSpeedOnlyBoost(false, true);
  ActiveParticleSpeedOnlyBoostAlways(false);
}

void CamController::OnDestroy() { Unsubscribe(); }

// The events are reached through the rider, so if the rider or its movement is gone there is
// nothing to remove.
void CamController::Unsubscribe() {
  PlayerMovement* m = player && player->playerMovement ? player->playerMovement.get() : nullptr;
  if (!m) return;
  m->onShakeCam -= eng::Bind(this, &CamController::OnShakeCam);
  m->onBoostEffect -= eng::Bind(this, &CamController::OnBoostEffect);
}

void CamController::Setup(Player* p) {
  // PerlinNoise returns null until this has run with a race camera; later set-ups do not touch the
  // amplitude.
  if (!noiseFound_ && virtualCameraGame) {
    noiseFound_ = true;
    virtualCameraGame->noise.amplitudeGain = 0;
  }
  player.Reset(p);
  if (PlayerMovement* m = p && p->playerMovement ? p->playerMovement.get() : nullptr) {
    // Removing before adding keeps one subscription when Setup repeats with the same rider;
    // otherwise one hit would start two shakes.
    m->onShakeCam -= eng::Bind(this, &CamController::OnShakeCam);
    m->onShakeCam += eng::Bind(this, &CamController::OnShakeCam);
    m->onBoostEffect -= eng::Bind(this, &CamController::OnBoostEffect);
    m->onBoostEffect += eng::Bind(this, &CamController::OnBoostEffect);
  }
  // A null rider clears the targets of both cameras.
  eng::Transform* node = p ? &p->transform() : nullptr;
  for (VirtualCamera* v : {virtualCameraGame.get(), virtualCameraMainMenu.get()}) {
    if (!v) continue;
    v->follow.Reset(node);
    v->lookAt.Reset(node);
    v->SnapToTarget();
  }
  if (anim) {
    // A trigger left pending from the last race could otherwise fire after the reset.
    anim->ResetTrigger("Reset");
    anim->ResetTrigger("Win");
    anim->ResetTrigger("GameOver");
    anim->SetTrigger("Reset");
  }
  if (animLensrig) animLensrig->SetBool("Game", false);
  ActiveParticleSpeed(false, true);
  ActiveParticleSpeedOnlyBoost(false, true);
  // Forced, so the view jumps to baseFOV (or the clamp, if lower) instead of easing from the last
  // race's width.
  UpdateFOV(0, false, true);
}

void CamController::Go() {
  if (animLensrig) animLensrig->SetBool("Game", true);
}

void CamController::Win() {
  if (anim && hasWinAnim) anim->SetTrigger("Win");
  ActiveParticleSpeed(false, true);
  ActiveParticleSpeedOnlyBoost(false, true);
}

void CamController::GameOver() {
  if (anim && hasGameOverAnim) anim->SetTrigger("GameOver");
  // The race camera lets go of the rider; the menu camera keeps its targets.
  if (virtualCameraGame) {
    virtualCameraGame->follow.Reset();
    virtualCameraGame->lookAt.Reset();
  }
  ActiveParticleSpeed(false, true);
  ActiveParticleSpeedOnlyBoost(false, true);
}

void CamController::Update() {
  PlayerMovement* m = player && player->playerMovement ? player->playerMovement.get() : nullptr;
  if (!m) return;
  const float s = m->currentSpeed();
  const bool b = m->inBoost();
  UpdateFOV(s, b, false);
  ActiveParticleSpeed(s >= minSpeedToParticleSpeed, false);
  ActiveParticleSpeedOnlyBoost(b && s >= minSpeedToParticleSpeedOnlyBoost, false);
}

// The share of the global maximum speed, from 0 to 1: 25 of 50 gives 0.5. No rider or a maximum of
// 0 gives 0, which avoids a division by zero.
float CamController::SpeedRatio(float speed) {
  PlayerMovement* m = player && player->playerMovement ? player->playerMovement.get() : nullptr;
  const float g = m ? m->GetMaxSpeedGlobal() : 0.0f;
  if (g == 0) return 0;
  return std::clamp(speed / g, 0.0f, 1.0f);
}

void CamController::UpdateFOV(float speed, bool inBoost, bool force) {
  if (!virtualCameraGame) return;
  const float r = SpeedRatio(speed);
  // With the default fields, a ratio of 0.5 gives 60 + 0.5 * (80 + 30 - 60) = 85, and a boost
  // makes it 105 before the clamp.
  float target = baseFOV + r * (maxFOV + maxFOVAdd - baseFOV) + (inBoost ? inBoostAddFov : 0.0f);
  target = std::min(target, maxFOVClamp);
  if (!force) {
    // The part of the gap closed this frame: 5 * 1/60 is about 0.083. Limiting it to 1 keeps a
    // long frame from overshooting the target.
    const float k = std::clamp((inBoost ? boostFOVSpeed : fovLerpSpeed) * eng::Time::deltaTime(), 0.0f, 1.0f);
    const float current = virtualCameraGame->fieldOfView;
    target = current + (target - current) * k;
  }
  virtualCameraGame->fieldOfView = target;
}

void CamController::UpdateFollowOffset(float speed) {
  if (virtualCameraGame) virtualCameraGame->followOffset = baseFollowOffset + speedOffset * SpeedRatio(speed);
}

void CamController::OnShakeCam(float intensity, float time) { ShakeCamera(intensity, time); }

// The intensity replaces the current one and is not added to it. Each call starts its own timer
// without cancelling earlier ones, so the first timer to end silences any later shake.
void CamController::ShakeCamera(float intensity, float shakeTime) {
  if (auto* n = PerlinNoise()) n->amplitudeGain = intensity;
  StartCoroutine(WaitTime(shakeTime));
}

eng::Routine CamController::WaitTime(float shakeTime) {
  co_await eng::WaitForSeconds(shakeTime);
  // Looked up again, because the camera may have gone during the wait.
  if (auto* n = PerlinNoise()) n->amplitudeGain = 0;
}

Ovix::MoxaToolkit::CameraRig::NoiseChannel* CamController::PerlinNoise() {
  return noiseFound_ && virtualCameraGame ? &virtualCameraGame->noise : nullptr;
}

void CamController::OnBoostEffect() { ActiveParticleSpeedOnlyBoostAlways(true); }

// Without force, an unchanged state returns before touching the list, which makes the call from
// Update cheap.
void CamController::ActiveParticleSpeed(bool active, bool force) {
  if (!force && active == particleSpeedActive) return;
  SetParticles(particleSpeed, active);
  particleSpeedActive = active;
}

void CamController::ActiveParticleSpeedOnlyBoost(bool active, bool force) {
  if (!force && active == particleSpeedOnlyBoostActive) return;
  SetParticles(particleSpeedOnlyBoost, active);
  particleSpeedOnlyBoostActive = active;
}

// No flag guards these effects, so each boost event plays them again.
void CamController::ActiveParticleSpeedOnlyBoostAlways(bool active) {
  for (auto& fx : particleSpeedOnlyBoostAlways) {
    if (!fx) continue;
    if (active)
      fx->PlayParticles();
    else
      fx->StopParticles();
  }
}
