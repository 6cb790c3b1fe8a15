/*
 * Plays a composite effect from a template. PlayInstance takes a copy from the pool, places it,
 * activates it and then has it play its own parts. Optional parts that are not set are skipped, so
 * one template may carry only sound and another only particles.
 */
#include "toolkit/fx/fx.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "toolkit/fx/fx_cam_shake.h"
#include "toolkit/pooling/pools_manager.h"

namespace Ovix::MoxaToolkit {

// Lets callers pass an effect that may be unset; they get null back.
FX* FX::TryPlayInstance(FX* fx, eng::Transform* spawnerObj, eng::Transform* otherParent) {
  return fx ? fx->PlayInstance(spawnerObj, otherParent) : nullptr;
}

FX* FX::PlayInstance(eng::Transform* spawnerObj, eng::Transform* otherParent) {
  if (!spawnerObj) spawnerObj = defaultSpawningCont.get();
  // The parent falls back to the spawner, which itself may have come from defaultSpawningCont.
  if (!otherParent) otherParent = spawnerObj;
  FX* copy = Pooling::PoolsManager::InstantiatePrefab<FX>(this, otherParent, eng::Vector3(0),
                                                          eng::Quaternion(1, 0, 0, 0), false);
  if (!copy) return nullptr;
  // The spawner decides the place and otherParent only the hierarchy. With no spawner at all, the
  // copy keeps the zero position and identity rotation requested from the pool.
  if (otherParent && spawnerObj)
    copy->transform().SetPositionAndRotation(spawnerObj->position(), spawnerObj->rotation());
  copy->gameObject().SetActive(true);
  copy->PlayThis();
  return copy;
}

void FX::PlayThis() {
  if (animator) animator->SetTrigger("Play");
  PlayParticles();
  // Only the latest sound is remembered; playing again replaces the reference.
  sfxInstance_.Reset(soundFx.Play(&transform()));
  FXAnimatorTrigger::TriggerAll(animatorTriggers);
  if (camShakeDef) FXCamShake::Shake(camShakeTargetId, camShakeDef.get());
  if (vibrate) Vibration::VibrationManager::Vibrate(vibrationType);
}

void FX::PlayParticles() {
  for (auto& p : particlesArray) {
    if (p)
      p->Play();
    else
      eng::Debug::LogWarning(
          "Failed to play particleSystem in gameobject:" + gameObject().name() + ". ParticleSystem null on list", this);
  }
}

void FX::StopParticles() {
  for (auto& p : particlesArray) {
    if (p)
      p->Stop();
    else
      eng::Debug::LogWarning(
          "Failed to stop particleSystem in gameobject:" + gameObject().name() + ". ParticleSystem null on list", this);
  }
}

}  // namespace Ovix::MoxaToolkit
