#pragma once
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/render/particle_system.h"
#include "toolkit/audio/sfx.h"
#include "toolkit/fx/fx_animator_trigger.h"
#include "toolkit/fx/fx_cam_shake_def.h"
#include "toolkit/vibration/vibration_manager.h"

namespace Ovix::MoxaToolkit {

// A composite effect on a template: one call takes a pooled copy and plays its animator,
// particles and sound, fires animator triggers elsewhere, shakes a camera and vibrates. The
// copy releases itself (a DelayedDestroy on the template).
class FX : public eng::Behaviour {
 public:
  using VibrationType = Vibration::VibrationManager::VibrationType;

  eng::ObjectRef<eng::Animator> animator;
  std::vector<eng::ObjectRef<eng::ParticleSystem>> particlesArray;
  SFX soundFx;
  std::vector<FXAnimatorTrigger::TriggerData> animatorTriggers;
  eng::ObjectRef<FXCamShakeDef> camShakeDef;
  std::string camShakeTargetId;
  bool vibrate = false;
  VibrationType vibrationType = VibrationType::SMALL;
  eng::ObjectRef<eng::Transform> defaultSpawningCont;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("animator", animator);
    v("particlesArray", particlesArray);
    v("soundFx", soundFx);
    v("animatorTriggers", animatorTriggers);
    v("camShakeDef", camShakeDef);
    v("camShakeTargetId", camShakeTargetId);
    v("vibrate", vibrate);
    v("vibrationType", vibrationType);
    v("defaultSpawningCont", defaultSpawningCont);
  }

  SFXInstance* SfxInstance() const { return sfxInstance_.get(); }

  static FX* TryPlayInstance(FX* fx, eng::Transform* spawnerObj = nullptr, eng::Transform* otherParent = nullptr);
  // Called on the template: a pooled copy, played, placed at spawnerObj.
  FX* PlayInstance(eng::Transform* spawnerObj = nullptr, eng::Transform* otherParent = nullptr);
  void PlayThis();
  void PlayParticles();
  void StopParticles();

 private:
  eng::ObjectRef<SFXInstance> sfxInstance_;
};

}  // namespace Ovix::MoxaToolkit
