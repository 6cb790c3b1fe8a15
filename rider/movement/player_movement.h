#pragma once
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/reflect_refs.h"
#include "engine/math/color.h"
#include "engine/math/types.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "profile/upgrades/upgradable_stat_accessor.h"

class CharacterSkin;
class IPisteMeasure;
class LevelsHandler;
class UpgradableController;

// The rider's physics. It moves along its heading at a scalar speed of its own; Bullet only
// handles its height (gravity, slopes, jumps). Holding dives (in the air, burning fuel, for
// speed), dragging steers, releasing on the ground jumps; each landing after a real jump is
// judged from the slope under the rider. The frame update (ground contact, judgement,
// animation) is driven by Player; the physics step is this component's own.
// How a race ended for the rider, for the end screen.
enum class RaceEndCause { None, Water, OutOfFuel, Obstacle };

class PlayerMovement : public eng::Behaviour {
 public:
  // Tuning, in world units, seconds and degrees.
  float fallYThreshold = -5;
  float diveForce = 20;
  float gravityMultiplier = 1.2f;
  float minDiveHeight = 2.5f;
  UpgradableStatAccessor speedBoostValue;
  float BoostArrowDuration = 2;
  UpgradableStatAccessor maxSpeedValue;
  float speedMaxAdd = 20;
  eng::LayerMask groundLayer;
  float coyoteTime = 0.15f;
  float groundCheckDistance = 1.2f;
  float forceJumpRelease = 10;
  float fuelConsoJump = 1;
  float smoothTimeRot = 0.1f;
  float maxTurnAngle = 90;
  float ratioScreenMaxAngle = 1;
  UpgradableStatAccessor accelerationValue;
  float speedAccelerationGround = 1;
  float speedAccelerationAir = 1;
  float speedDeccelerationGround = 2;
  float speedDeccelerationAir = 2;
  UpgradableStatAccessor boostPerfect;
  bool canDiveWithoutFuel = true;
  float BoostPerfectDuration = 1;
  float coyoteTimeDive = 0.6f;
  float diveSpeedLoss = 3;
  float intensityShakeCamGood = 0.75f;
  float intensityShakeCamBad = 0.75f;
  float timeShakeCamHitGround = 0.5f;
  bool showDebug = false;
  bool takeDirVectorToAngle = false;
  float coyoteTimeObstacle = 0.5f;
  float diveSpeedLossObstacle = 3;
  float intensityShaleCamObstacle = 1.5f;
  float timeShakeCamObstacleGround = 0.5f;
  UpgradableStatAccessor fuelValue;
  float speedConsumeFuel = 1;
  float smoothTimeTilt = 0.1f;
  float smoothTimeTiltAir = 0.1f;
  float maxAirTilt = 30;
  // A rider held where it stands (on the far lip of a gap, against a wall) for this long, moving
  // less than strandedDistance, has lost as an empty tank would.
  float strandedTime = 3;
  float strandedDistance = 1;
  // Terminal fall speed (u/s). A physics step (0.01 s) must move the body less than its
  // collider's radius, or a hard landing passes through the thin ground: 40 u/s is 0.4 u a step.
  float maxFallSpeed = 40;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("fallYThreshold", fallYThreshold);
    v("diveForce", diveForce);
    v("gravityMultiplier", gravityMultiplier);
    v("minDiveHeight", minDiveHeight);
    v("speedBoostValue", speedBoostValue);
    v("BoostArrowDuration", BoostArrowDuration);
    v("maxSpeedValue", maxSpeedValue);
    v("speedMaxAdd", speedMaxAdd);
    v("groundLayer", groundLayer);
    v("coyoteTime", coyoteTime);
    v("groundCheckDistance", groundCheckDistance);
    v("forceJumpRelease", forceJumpRelease);
    v("fuelConsoJump", fuelConsoJump);
    v("smoothTimeRot", smoothTimeRot);
    v("maxTurnAngle", maxTurnAngle);
    v("ratioScreenMaxAngle", ratioScreenMaxAngle);
    v("accelerationValue", accelerationValue);
    v("speedAccelerationGround", speedAccelerationGround);
    v("speedAccelerationAir", speedAccelerationAir);
    v("speedDeccelerationGround", speedDeccelerationGround);
    v("speedDeccelerationAir", speedDeccelerationAir);
    v("boostPerfect", boostPerfect);
    v("canDiveWithoutFuel", canDiveWithoutFuel);
    v("BoostPerfectDuration", BoostPerfectDuration);
    v("coyoteTimeDive", coyoteTimeDive);
    v("diveSpeedLoss", diveSpeedLoss);
    v("intensityShakeCamGood", intensityShakeCamGood);
    v("intensityShakeCamBad", intensityShakeCamBad);
    v("timeShakeCamHitGround", timeShakeCamHitGround);
    v("showDebug", showDebug);
    v("takeDirVectorToAngle", takeDirVectorToAngle);
    v("coyoteTimeObstacle", coyoteTimeObstacle);
    v("diveSpeedLossObstacle", diveSpeedLossObstacle);
    v("intensityShaleCamObstacle", intensityShaleCamObstacle);
    v("timeShakeCamObstacleGround", timeShakeCamObstacleGround);
    v("fuelValue", fuelValue);
    v("speedConsumeFuel", speedConsumeFuel);
    v("smoothTimeTilt", smoothTimeTilt);
    v("smoothTimeTiltAir", smoothTimeTiltAir);
    v("maxAirTilt", maxAirTilt);
    v("strandedTime", strandedTime);
    v("strandedDistance", strandedDistance);
    v("maxFallSpeed", maxFallSpeed);
  }

  // Callbacks.
  eng::Event<const std::string&, bool> onTriggetActionOnGround;  // ("Perfect", true) / ("Bad", false)
  eng::Event<float, float> onShakeCam;                           // intensity, duration
  eng::Event<> onBoostEffect;
  eng::Event<> onGameOver;       // out of fuel and speed
  eng::Event<> onGameOverWater;  // fell below fallYThreshold
  eng::Event<> onForceGameOver;  // hit a deadly obstacle
  eng::Event<> onJump;           // a jump took off
  eng::Event<> onDive;           // a dive began
  eng::Event<> onObstacleHit;    // a non-deadly obstacle slowed the rider

  // Set by the match. Distances are along the piste's centre line (world Z without one): the
  // spawn's, and the finish's beyond it.
  float startPosZ = 0;
  float finishPosZ = 0;
  const IPisteMeasure* piste = nullptr;
  float perfectAngleThreshold = 0;
  float loseAngleThreshold = 0;

  void Setup(CharacterSkin* skin);
  void Go();
  void TryDiving(bool down);
  void TryJump();
  void OnInputStart() { dragStartYRotation = targetYRotation; }
  void UpdateDragDeltaX(float dx, float ratioX) {
    dragDeltaX = dx;
    screenRatioX = ratioX;
    if (std::abs(dx) > 0.1f) dragMoved_ = true;
  }
  void SetThresholdAngle(float perfect, float lose) {
    perfectAngleThreshold = perfect;
    loseAngleThreshold = lose;
  }
  void AddFuel(float fuel);
  void TakeBoost();
  void TakeObstacle(bool gameover);
  void InpulseBoostPerfectPlayer();
  void Win();
  void Stop();
  void GameOverWater();
  void OutOfFuelGameOver();

  // The per-frame part, called by Player.
  void UpdatePlayerMovement();
  void FixedUpdate() override;

  int32_t GetPositionZ();
  // The fuel statistic as it is: fractional upgrade steps reach the tank.
  float GetMaxFuel();
  float GetMaxSpeed();
  float GetMaxSpeedGlobal() { return GetMaxSpeed() + speedMaxAdd; }
  float GetSpeedBoost();
  float GetSpeedBoostPerfect();
  float GetAccelerationRatio();
  float GetDistanceToGround() const;
  static float NormalizeAngle(float angle);
  void CheckNeedDisableParticleBoost();

  bool canMove() const { return canMove_; }
  float currentSpeed() const { return currentSpeed_; }
  void set_currentSpeed(float s) { currentSpeed_ = s; }
  bool isGrounded() const { return isGrounded_; }
  bool isDiving() const { return isDiving_; }
  float currentFuel() const { return currentFuel_; }
  RaceEndCause endCause() const { return endCause_; }
  void set_currentFuel(float f) { currentFuel_ = f; }
  int32_t positionZ() const { return positionZ_; }
  float ratioFuel() { return currentFuel_ / GetMaxFuel(); }
  float ratioDistance() const { return static_cast<float>(positionZ_) / finishPosZ; }
  bool inBoost() const { return isBoostArrowActive || isBoostPerfectActive; }

  // The last judged landing, for the debug view and tests.
  float lastLandingAngle() const { return lastLandingAngle_; }
  const char* lastLandingResult() const { return lastLandingResult_; }
  int landingsJudged() const { return landingsJudged_; }

  // Run-time state (not stored).
  eng::ObjectRef<eng::Rigidbody> rb;
  eng::ObjectRef<CharacterSkin> skin;
  bool wasGrounded = false;
  float groundedTimer = 0;
  float diveTimer = 0;
  bool isBoostArrowActive = false;
  float boostArrowTimer = 0;
  bool isBoostPerfectActive = false;
  float boostPerfectTimer = 0;
  bool isSlowedByObstacle = false;
  float obstacleTimer = 0;
  float dragDeltaX = 0;
  float screenRatioX = 0;
  float dragStartYRotation = 0;
  float targetYRotation = 0;
  float currentYRotVelocity = 0;
  eng::Vector3 initialForward{0, 0, 1};
  float lastGroundTilt = 0;
  bool wasGroundedTilt = true;
  float strandedTimer = 0;       // time held without progress
  eng::Vector3 strandedFrom{0};  // where the rider was when that time began

 private:
  LevelsHandler* GetLevelsHandler();
  float Stat(const UpgradableStatAccessor& a);
  void CheckGround();
  void UpdateAnimator();
  void RecoverSpeed(float dt);
  void MoveForward();
  void RotatePlayer(float dt);
  void ApplyGravity();
  void UpdateConsumeFuel(float dt);
  void UpdateTilt(float dt);
  void ApplyDive();
  bool IsOutOfFuel() const;
  bool IsStranded(float dt);

  bool canMove_ = false;
  RaceEndCause endCause_ = RaceEndCause::None;
  float currentSpeed_ = 0;
  bool isGrounded_ = true;
  bool isDiving_ = false;
  float currentFuel_ = 0;
  int32_t positionZ_ = 0;  // metres down the piste: never less than before, never past the finish
  int32_t pisteCursor_ = -1;
  float lastLandingAngle_ = 0;
  const char* lastLandingResult_ = "";
  int landingsJudged_ = 0;
  bool groundContact_ = false;  // the tilt probe touched ground this physics step
  bool jumpPending_ = false;    // a jump impulse waits for the next physics step
  bool dragMoved_ = false;      // the finger moved since the last physics step
  // The controller, not its handler: a data reset gives the controller a new handler.
  eng::ObjectRef<UpgradableController> upgrades_;
  // An empty upgrades_ cannot tell a search not yet made from one that found nothing; this flag
  // can.
  bool upgradesSearched_ = false;
};
