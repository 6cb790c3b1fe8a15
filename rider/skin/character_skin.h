#pragma once
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/trail_renderer.h"
#include "rider/skin/wheel_visual.h"
#include "toolkit/fx/fx.h"

class PlayerSkinDef;

// The rider's look, on the root of a skin template: its animator, its effects (dust, boost
// flames, landing bursts, dive trails), its wheels and the renderers that flash. The movement
// drives it every frame and at events.
class CharacterSkin : public eng::Behaviour {
 public:
  using FX = Ovix::MoxaToolkit::FX;

  eng::ObjectRef<eng::Animator> anim;  // parameters "Speed" (float), "isGrounded" (bool), "Win" (trigger)
  std::vector<eng::ObjectRef<eng::ParticleSystem>> particleDust;
  std::vector<eng::ObjectRef<eng::ParticleSystem>> particleBoost;
  std::vector<eng::ObjectRef<FX>> particleBoostPerfect;
  std::vector<eng::ObjectRef<FX>> particleBoostBad;
  std::vector<eng::ObjectRef<eng::TrailRenderer>> traildRenderer;
  std::vector<eng::ObjectRef<WheelVisual>> listWheel;
  // Renderers that flash; when empty, the first renderer found in the skin does.
  std::vector<eng::ObjectRef<eng::Renderer>> listMatBlink;

  bool boostIsActif = false;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("anim", anim);
    v("particleDust", particleDust);
    v("particleBoost", particleBoost);
    v("particleBoostPerfect", particleBoostPerfect);
    v("particleBoostBad", particleBoostBad);
    v("traildRenderer", traildRenderer);
    v("listWheel", listWheel);
    v("listMatBlink", listMatBlink);
  }

  // The definition this copy was set up from.
  PlayerSkinDef* SkinDef() const;

  // Binds the copy to its definition and turns every effect off (a pooled copy may come back
  // with some still on).
  void Setup(PlayerSkinDef* def);
  void UpdateAnimator(float speedNormalized, bool isGrounded, float direction);
  void SetTrigger(std::string_view animTrigger);
  void ActiveParticleDust(bool active);
  void ActiveParticleBoost(bool active, bool force);
  void PlayParticlePerfectLand();
  void PlayParticleBadLand();
  void ActiveEffectDive(bool active);
  void FlashColor(const eng::Color& color, float duration);
  void RecenterPosition() {}

  bool isFlashing() const { return flashing_; }
  bool boostVibrationRunning() const { return boostRoutine_.IsRunning(); }

  void OnDisable() override;

 private:
  eng::Routine FlashRoutine(eng::Color color, float duration);
  eng::Routine BoostVibrationRoutine();
  void BeginFlash(const eng::Color& color);
  void EndFlash();

  eng::ObjectRef<PlayerSkinDef> skinDef_;
  eng::Coroutine boostRoutine_;
  eng::Coroutine flashRoutine_;
  // The materials a flash changed and the colours to give back, in the same order.
  std::vector<eng::ObjectRef<eng::Material>> flashMaterials_;
  std::vector<eng::Color> flashRestore_;
  bool flashing_ = false;
};
