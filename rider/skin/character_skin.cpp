#include "rider/skin/character_skin.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "rider/skin/player_skin_def.h"
#include "toolkit/vibration/vibration_manager.h"

namespace {
using Ovix::MoxaToolkit::Vibration::VibrationManager;

const int kSpeedHash = eng::Animator::StringToHash("Speed");
const int kGroundedHash = eng::Animator::StringToHash("isGrounded");
}  // namespace

PlayerSkinDef* CharacterSkin::SkinDef() const { return skinDef_.get(); }

void CharacterSkin::Setup(PlayerSkinDef* def) {
  skinDef_.Reset(def);
  ActiveParticleDust(false);
  ActiveParticleBoost(false, true);
  ActiveEffectDive(false);
  for (auto& fx : particleBoostPerfect)
    if (fx) fx->StopParticles();
  for (auto& fx : particleBoostBad)
    if (fx) fx->StopParticles();
}

void CharacterSkin::UpdateAnimator(float speedNormalized, bool isGrounded, float direction) {
  const float s = std::clamp(speedNormalized, 0.0f, 1.0f);
  if (anim) {
    anim->SetFloat(kSpeedHash, s);
    anim->SetBool(kGroundedHash, isGrounded);
  }
  for (auto& w : listWheel) {
    if (!w) continue;
    w->currentSpeed = s;
    w->UpdateSteering(direction);
  }
}

void CharacterSkin::SetTrigger(std::string_view animTrigger) {
  if (anim) anim->SetTrigger(animTrigger);
}

void CharacterSkin::ActiveParticleDust(bool active) {
  for (auto& p : particleDust) {
    if (!p) continue;
    if (active && !p->isPlaying())
      p->Play();
    else if (!active && p->isPlaying())
      p->Stop();
  }
}

void CharacterSkin::ActiveParticleBoost(bool active, bool force) {
  if (!force && active == boostIsActif) return;
  for (auto& p : particleBoost) {
    if (!p) continue;
    if (active)
      p->Play();
    else
      p->Stop();
  }
  if (active) {
    VibrationManager::Vibrate(VibrationManager::VibrationType::MEDIUM);
    // A forced restart replaces the running routine, so only one ever runs.
    if (boostRoutine_.IsRunning()) StopCoroutine(boostRoutine_);
    if (isActiveAndEnabled()) boostRoutine_ = StartCoroutine(BoostVibrationRoutine());
  } else if (boostRoutine_) {
    StopCoroutine(boostRoutine_);
    boostRoutine_ = {};
  }
  boostIsActif = active;
}

eng::Routine CharacterSkin::BoostVibrationRoutine() {
  for (;;) {
    VibrationManager::Vibrate(VibrationManager::VibrationType::SMALL);
    co_await eng::WaitForSeconds(VibrationManager::settings().MinDelay);
  }
}

void CharacterSkin::PlayParticlePerfectLand() {
  for (auto& fx : particleBoostPerfect)
    if (fx) fx->PlayThis();
}

void CharacterSkin::PlayParticleBadLand() {
  for (auto& fx : particleBoostBad)
    if (fx) fx->PlayThis();
}

void CharacterSkin::ActiveEffectDive(bool active) {
  for (auto& t : traildRenderer)
    if (t && t->emitting != active) t->emitting = active;
}

void CharacterSkin::FlashColor(const eng::Color& color, float duration) {
  // A flash begun during another one would remember the flash colour as the one to restore:
  // end the first one properly before starting again.
  if (flashing_) {
    if (flashRoutine_.IsRunning()) StopCoroutine(flashRoutine_);
    EndFlash();
  }
  if (!isActiveAndEnabled()) return;
  flashRoutine_ = StartCoroutine(FlashRoutine(color, duration));
}

void CharacterSkin::BeginFlash(const eng::Color& color) {
  flashMaterials_.clear();
  flashRestore_.clear();
  auto take = [&](eng::Renderer& r) {
    // material() gives the renderer a copy of its own, so skins sharing the material stay put.
    eng::Material* m = r.material();
    if (!m) return;
    flashMaterials_.emplace_back(m);
    flashRestore_.push_back(m->color());
    m->set_color(color);
  };
  if (!listMatBlink.empty()) {
    for (auto& r : listMatBlink)
      if (r) take(*r);
  } else if (eng::Renderer* first = GetComponentInChildren<eng::Renderer>()) {
    take(*first);
  }
  flashing_ = !flashMaterials_.empty();
}

void CharacterSkin::EndFlash() {
  for (size_t i = 0; i < flashMaterials_.size(); ++i)
    if (eng::Material* m = flashMaterials_[i].get()) m->set_color(flashRestore_[i]);
  flashMaterials_.clear();
  flashRestore_.clear();
  flashing_ = false;
}

eng::Routine CharacterSkin::FlashRoutine(eng::Color color, float duration) {
  BeginFlash(color);
  if (!flashing_) co_return;  // nothing to flash
  co_await eng::WaitForSeconds(duration);
  EndFlash();
}

void CharacterSkin::OnDisable() {
  // Deactivation ends the routines: a skin released to its pool mid-flash must not come back
  // in the flash colour, and the boost state must match the (now stopped) vibration.
  if (flashing_) EndFlash();
  flashRoutine_ = {};
  boostRoutine_ = {};
  boostIsActif = false;
}
