#pragma once
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "toolkit/camera_rig/virtual_camera.h"
#include "toolkit/fx/fx.h"

class Player;

// Dresses the race view: hands the rider to the menu and race virtual cameras, widens the view
// with speed and boosts, shakes it on hard landings and hits, runs the speed lines, and plays
// the win and game-over camera moves.
class CamController : public eng::Behaviour {
 public:
  using VirtualCamera = Ovix::MoxaToolkit::CameraRig::VirtualCamera;

  eng::ObjectRef<eng::Camera> cam;
  eng::ObjectRef<VirtualCamera> virtualCameraGame;
  eng::ObjectRef<VirtualCamera> virtualCameraMainMenu;
  std::vector<eng::ObjectRef<eng::ParticleSystem>> particleSpeed;
  float minSpeedToParticleSpeed = 100;
  float fovLerpSpeed = 5;
  float boostFOVSpeed = 3;
  float baseFOV = 60;
  float maxFOV = 80;
  float maxFOVAdd = 30;
  float inBoostAddFov = 20;
  // However the speed and boost terms add up, the view stays at or under this (the game scene
  // keeps it near 85 degrees: wider, a phone's picture swims). 180: no limit.
  float maxFOVClamp = 180;
  float minSpeedToParticleSpeedOnlyBoost = 40;
  std::vector<eng::ObjectRef<eng::ParticleSystem>> particleSpeedOnlyBoost;
  std::vector<eng::ObjectRef<Ovix::MoxaToolkit::FX>> particleSpeedOnlyBoostAlways;
  eng::Vector3 baseFollowOffset{0, 5, -10};
  eng::Vector3 speedOffset{0, 1, -5};
  eng::ObjectRef<eng::Animator> anim;
  eng::ObjectRef<eng::Animator> animLensrig;
  bool hasWinAnim = false;
  bool hasGameOverAnim = false;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("cam", cam);
    v("virtualCameraGame", virtualCameraGame);
    v("virtualCameraMainMenu", virtualCameraMainMenu);
    v("particleSpeed", particleSpeed);
    v("minSpeedToParticleSpeed", minSpeedToParticleSpeed);
    v("fovLerpSpeed", fovLerpSpeed);
    v("boostFOVSpeed", boostFOVSpeed);
    v("baseFOV", baseFOV);
    v("maxFOV", maxFOV);
    v("maxFOVAdd", maxFOVAdd);
    v("inBoostAddFov", inBoostAddFov);
    v("maxFOVClamp", maxFOVClamp);
    v("minSpeedToParticleSpeedOnlyBoost", minSpeedToParticleSpeedOnlyBoost);
    v("particleSpeedOnlyBoost", particleSpeedOnlyBoost);
    v("particleSpeedOnlyBoostAlways", particleSpeedOnlyBoostAlways);
    v("baseFollowOffset", baseFollowOffset);
    v("speedOffset", speedOffset);
    v("anim", anim);
    v("animLensrig", animLensrig);
    v("hasWinAnim", hasWinAnim);
    v("hasGameOverAnim", hasGameOverAnim);
  }

  eng::ObjectRef<Player> player;
  bool particleSpeedActive = false;
  bool particleSpeedOnlyBoostActive = false;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Setup(Player* p);
  void Go();
  void Win();
  void GameOver();
  void OnShakeCam(float intensity, float time);
  void ShakeCamera(float intensity, float shakeTime);
  void OnBoostEffect();
  void UpdateFOV(float speed, bool inBoost, bool force);
  void UpdateFollowOffset(float speed);
  void ActiveParticleSpeed(bool active, bool force);
  void ActiveParticleSpeedOnlyBoost(bool active, bool force);
  void ActiveParticleSpeedOnlyBoostAlways(bool active);

 private:
  float SpeedRatio(float speed);
  void Unsubscribe();
  eng::Routine WaitTime(float shakeTime);
  // The race camera's noise channel, once the first set-up has found it.
  Ovix::MoxaToolkit::CameraRig::NoiseChannel* PerlinNoise();
  bool noiseFound_ = false;
};
