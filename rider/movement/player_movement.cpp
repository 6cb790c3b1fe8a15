#include "rider/movement/player_movement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "defs/i_piste_measure.h"
#include "defs/slope_class.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "profile/upgrades/upgradable_controller.h"
#include "rider/skin/character_skin.h"
#include "toolkit/vibration/vibration_manager.h"

namespace {

using VibrationType = Ovix::MoxaToolkit::Vibration::VibrationManager::VibrationType;

void Vibrate(VibrationType t) { Ovix::MoxaToolkit::Vibration::VibrationManager::Vibrate(t); }

}  // namespace

// --- Statistics ---------------------------------------------------------------------------

LevelsHandler* PlayerMovement::GetLevelsHandler() {
  // The parent search runs once and its result is kept, even when it found nothing.
  if (!upgradesSearched_) {
    upgradesSearched_ = true;
    upgrades_.Reset(GetComponentInParent<UpgradableController>(true));
  }
  return upgrades_ ? upgrades_->CurrentLevelsHandler() : nullptr;
}

float PlayerMovement::Stat(const UpgradableStatAccessor& a) {
  LevelsHandler* h = GetLevelsHandler();
  // Without a levels handler every statistic is 0, including maximum speed and fuel.
  return h ? a.GetValue(*h) : 0.0f;
}

float PlayerMovement::GetMaxFuel() { return Stat(fuelValue); }
float PlayerMovement::GetMaxSpeed() { return std::trunc(Stat(maxSpeedValue)); }
float PlayerMovement::GetSpeedBoost() { return Stat(speedBoostValue); }
float PlayerMovement::GetSpeedBoostPerfect() { return Stat(boostPerfect); }
float PlayerMovement::GetAccelerationRatio() { return Stat(accelerationValue); }

// --- Set-up and race phases -----------------------------------------------------------------

void PlayerMovement::Setup(CharacterSkin* s) {
  rb.Reset(GetComponent<eng::Rigidbody>());
  // RotatePlayer sets the heading itself, so physics must not turn the body.
  if (rb) rb->set_freezeRotation(true);
  currentSpeed_ = 0;
  skin.Reset(s);
  initialForward = transform().forward();
}

void PlayerMovement::Go() {
  endCause_ = RaceEndCause::None;
  currentFuel_ = static_cast<float>(GetMaxFuel());
  canMove_ = true;
  isGrounded_ = wasGrounded = true;
  groundedTimer = coyoteTime;
  strandedTimer = 0;
  strandedFrom = transform().position();
  jumpPending_ = false;
}

void PlayerMovement::Stop() {
  canMove_ = false;
  isDiving_ = false;
  if (rb) rb->set_isKinematic(true);
  currentSpeed_ = 0;
  if (skin) skin->ActiveParticleBoost(false, false);
}

void PlayerMovement::Win() {
  Stop();
  positionZ_ = std::max(positionZ_, static_cast<int32_t>(finishPosZ));  // a win ran the whole piste
  if (skin) skin->ActiveEffectDive(false);
}

void PlayerMovement::GameOverWater() {
  endCause_ = RaceEndCause::Water;
  Stop();
  GetPositionZ();
  onGameOverWater.Invoke();
}

void PlayerMovement::OutOfFuelGameOver() {
  endCause_ = RaceEndCause::OutOfFuel;
  Stop();
  GetPositionZ();
  onGameOver.Invoke();
}

int32_t PlayerMovement::GetPositionZ() {
  const eng::Vector3 p = transform().position();
  const float along = piste ? piste->DistanceAlong(p, pisteCursor_) : p.z;
  float run = along - startPosZ;
  if (finishPosZ > 0) run = std::min(run, finishPosZ);
  // Sliding back down a climb takes nothing away from the distance run.
  positionZ_ = std::max(positionZ_, static_cast<int32_t>(run));
  return positionZ_;
}

// --- Input-driven operations ----------------------------------------------------------------

float PlayerMovement::GetDistanceToGround() const {
  eng::RaycastHit hit;
  if (eng::Physics::Raycast(transform().position(), eng::Vector3(0, -1, 0), hit, 10.0f, groundLayer.value))
    return hit.distance;
  // No ground within 10 units counts as infinitely high, so it passes the minimum dive height.
  return std::numeric_limits<float>::infinity();
}

// One dive call per frame while the finger is down: the push is diveForce over the frame's time,
// so a held dive accelerates the rider by diveForce per second at any frame rate (a fixed push
// per call would make a 144 Hz screen dive more than twice as hard as a 60 Hz one).
void PlayerMovement::ApplyDive() {
  if (rb) rb->AddForce(eng::Vector3(0, -diveForce * eng::Time::deltaTime(), 0), eng::ForceMode::VelocityChange);
}

void PlayerMovement::TryDiving(bool down) {
  if (!canMove_) return;
  if (currentFuel_ > 0 && down) {
    if (GetDistanceToGround() > minDiveHeight) {
      ApplyDive();
      if (!isDiving_) {
        isDiving_ = true;
        onDive.Invoke();
      }
    }
  } else {
    if ((currentFuel_ <= 0 && !canDiveWithoutFuel) || (down && canDiveWithoutFuel)) ApplyDive();
    isDiving_ = false;
  }
  if (skin) skin->ActiveEffectDive(isDiving_);
}

void PlayerMovement::TryJump() {
  if (!canMove_ || !isGrounded_ || currentFuel_ < fuelConsoJump) return;
  currentFuel_ = std::clamp(currentFuel_ - fuelConsoJump, 0.0f, GetMaxFuel());
  if (rb) rb->AddForce(eng::Vector3(0, forceJumpRelease, 0), eng::ForceMode::Impulse);
  jumpPending_ = true;
  onJump.Invoke();
}

void PlayerMovement::AddFuel(float fuel) { currentFuel_ = std::clamp(currentFuel_ + fuel, 0.0f, GetMaxFuel()); }

void PlayerMovement::TakeBoost() {
  if (!canMove_) return;
  isBoostArrowActive = true;
  // Another arrow during a boost restarts the timer instead of extending it.
  boostArrowTimer = BoostArrowDuration;
  if (skin) skin->ActiveParticleBoost(true, false);
}

void PlayerMovement::InpulseBoostPerfectPlayer() {
  if (!canMove_) return;
  // Has its own flag and timer beside the arrow boost, so both can run at once and RecoverSpeed
  // adds both gains.
  isBoostPerfectActive = true;
  boostPerfectTimer = BoostPerfectDuration;
  if (skin) {
    skin->ActiveParticleBoost(true, false);
    skin->PlayParticlePerfectLand();
  }
  onBoostEffect.Invoke();
}

void PlayerMovement::CheckNeedDisableParticleBoost() {
  // Each boost calls this as it ends; the particles stop only when the other is over too.
  if (!isBoostArrowActive && !isBoostPerfectActive && skin) skin->ActiveParticleBoost(false, true);
}

void PlayerMovement::TakeObstacle(bool gameover) {
  if (gameover) {
    Vibrate(VibrationType::BIG);
    onShakeCam.Invoke(intensityShaleCamObstacle, timeShakeCamObstacleGround);
    endCause_ = RaceEndCause::Obstacle;
    Stop();
    onForceGameOver.Invoke();
    return;
  }
  if (isSlowedByObstacle) return;
  currentSpeed_ = std::max(currentSpeed_ - diveSpeedLossObstacle, 0.0f);
  if (skin) skin->FlashColor(eng::Color(1, 0, 0, 1), coyoteTimeObstacle);
  isSlowedByObstacle = true;
  obstacleTimer = coyoteTimeObstacle;
  Vibrate(VibrationType::MEDIUM);
  onShakeCam.Invoke(intensityShaleCamObstacle, timeShakeCamObstacleGround);
  onObstacleHit.Invoke();
}

// --- Frame update ---------------------------------------------------------------------------

void PlayerMovement::UpdatePlayerMovement() {
  if (!canMove_) return;
  // Runs before UpdateAnimator, which passes on the grounded state found here.
  CheckGround();
  UpdateAnimator();
  if (isSlowedByObstacle) {
    obstacleTimer -= eng::Time::deltaTime();
    if (obstacleTimer <= 0) isSlowedByObstacle = false;
  }
}

void PlayerMovement::CheckGround() {
  const float dt = eng::Time::deltaTime();
  eng::RaycastHit hit;
  const eng::Vector3 origin = transform().position() + eng::Vector3(0, 0.01f, 0);
  if (eng::Physics::Raycast(origin, eng::Vector3(0, -1, 0), hit, groundCheckDistance, groundLayer.value)) {
    groundedTimer = coyoteTime;
    if (diveTimer <= 0) {
      diveTimer = coyoteTimeDive;
      eng::Vector3 reference(0, 1, 0);
      const eng::Vector3 vel = rb ? rb->velocity() : eng::Vector3(0);
      if (takeDirVectorToAngle) {
        eng::Vector3 flat(vel.x, 0, vel.z);
        if (glm::dot(flat, flat) > 0.01f) {
          float len = glm::length(flat);
          reference = len > 1e-5f ? flat / len : eng::Vector3(0);
        }
      }
      const float angle = GroundSlopeAngle(hit.normal, reference, transform().right());
      if (!wasGrounded) {
        lastLandingAngle_ = angle;
        ++landingsJudged_;
        if (vel.y < -5 && angle < perfectAngleThreshold) {
          lastLandingResult_ = "Perfect";
          InpulseBoostPerfectPlayer();
          static const std::string kPerfect = "Perfect";
          onTriggetActionOnGround.Invoke(kPerfect, true);
          Vibrate(VibrationType::SMALL);
          onShakeCam.Invoke(intensityShakeCamGood, timeShakeCamHitGround);
          if (showDebug) eng::Debug::Log("GOOD :" + std::to_string(angle), this);
        } else if (angle > loseAngleThreshold) {
          lastLandingResult_ = "Bad";
          if (skin) skin->PlayParticleBadLand();
          currentSpeed_ = std::max(currentSpeed_ - diveSpeedLoss, 0.0f);
          static const std::string kBad = "Bad";
          onTriggetActionOnGround.Invoke(kBad, false);
          Vibrate(VibrationType::MEDIUM);
          onShakeCam.Invoke(intensityShakeCamBad, timeShakeCamHitGround);
          if (showDebug) eng::Debug::Log("BAD :" + std::to_string(angle), this);
        } else {
          lastLandingResult_ = "Normal";
          if (showDebug) eng::Debug::Log("NORM :" + std::to_string(angle), this);
        }
      }
    }
  }
  isGrounded_ = groundedTimer > 0;
  if (!isGrounded_ && wasGrounded) diveTimer = coyoteTimeDive;
  groundedTimer -= dt;
  diveTimer -= dt;
  wasGrounded = isGrounded_;
}

void PlayerMovement::UpdateAnimator() {
  if (!skin) return;
  const float speed = rb ? glm::length(rb->velocity()) : 0.0f;
  const float maxGlobal = GetMaxSpeedGlobal();
  // A global maximum of 0 gives a ratio of 0 instead of a division by zero.
  skin->UpdateAnimator(maxGlobal != 0 ? speed / maxGlobal : 0.0f, isGrounded_, std::clamp(screenRatioX, -1.0f, 1.0f));
  skin->ActiveParticleDust(isGrounded_);
}

// --- Physics step ---------------------------------------------------------------------------

void PlayerMovement::FixedUpdate() {
  if (!canMove_) return;
  const float dt = eng::Time::fixedDeltaTime();
  RecoverSpeed(dt);
  MoveForward();
  RotatePlayer(dt);
  ApplyGravity();
  UpdateConsumeFuel(dt);
  UpdateTilt(dt);
  if (transform().position().y < fallYThreshold) {
    GameOverWater();
    return;
  }
  const bool ended = (IsOutOfFuel() && currentSpeed_ <= 0.05f) || IsStranded(dt);
  jumpPending_ = false;  // the impulse reaches the body in this step
  if (ended) OutOfFuelGameOver();
}

namespace {
// Vertical speed under which the body rests on what holds it (physics jitter included).
constexpr float kRestSpeedY = 0.25f;
}  // namespace

// An empty tank, or less fuel than a jump needs while standing on the ground: the rider can
// neither jump nor dive again. Standing needs the ground under it now (not the coyote time) and
// no take-off under way, so the moment after a jump is never taken for a stop.
bool PlayerMovement::IsOutOfFuel() const {
  if (currentFuel_ <= 0) return true;
  if (currentFuel_ >= fuelConsoJump || !groundContact_ || jumpPending_) return false;
  return (rb ? rb->velocity().y : 0.0f) <= kRestSpeedY;
}

// Held where it stands while it should be moving (caught under the far lip of a gap, pushed
// against a wall): the physics keeps it there however much speed it has. A rider in the air
// never rests vertically for long, and one standing on the ground at rest with a jump's fuel
// waits for the player's release, so neither is counted.
bool PlayerMovement::IsStranded(float dt) {
  const eng::Vector3 p = transform().position();
  const float vy = rb ? rb->velocity().y : 0.0f;
  const bool held = std::abs(vy) <= kRestSpeedY && !jumpPending_;
  const bool waiting = groundContact_ && currentSpeed_ <= 0.05f && currentFuel_ >= fuelConsoJump;
  const float dx = p.x - strandedFrom.x, dz = p.z - strandedFrom.z;
  if (!held || waiting || dx * dx + dz * dz > strandedDistance * strandedDistance) {
    strandedTimer = 0;
    strandedFrom = p;
    return false;
  }
  strandedTimer += dt;
  return strandedTimer >= strandedTime;
}

void PlayerMovement::RecoverSpeed(float dt) {
  if (isBoostArrowActive) {
    currentSpeed_ += GetSpeedBoost() * dt;
    boostArrowTimer -= dt;
    if (boostArrowTimer <= 0) {
      isBoostArrowActive = false;
      CheckNeedDisableParticleBoost();
    }
  }
  if (isBoostPerfectActive) {
    currentSpeed_ += GetSpeedBoostPerfect() * dt;
    boostPerfectTimer -= dt;
    if (boostPerfectTimer <= 0) {
      isBoostPerfectActive = false;
      CheckNeedDisableParticleBoost();
    }
  }
  const float maxSpeed = GetMaxSpeed();
  // Read after the timers above may have ended a boost. With a maximum of 30 and speedMaxAdd of
  // 20, boosts can reach 50; once they end, even a diving rider slows until back at 30.
  const bool overMax = !isBoostArrowActive && !isBoostPerfectActive && currentSpeed_ > maxSpeed;
  if (isDiving_ && !overMax)
    currentSpeed_ += (isGrounded_ ? speedAccelerationGround : speedAccelerationAir) * GetAccelerationRatio() * dt;
  else
    currentSpeed_ -= (isGrounded_ ? speedDeccelerationGround : speedDeccelerationAir) * dt;
  currentSpeed_ = std::clamp(currentSpeed_, 0.0f, maxSpeed + speedMaxAdd);
}

void PlayerMovement::MoveForward() {
  if (!rb) return;
  const eng::Vector3 f = transform().forward();
  // The vertical part is kept, so gravity, jumps and dives still act on the body.
  rb->set_velocity(eng::Vector3(f.x * currentSpeed_, rb->velocity().y, f.z * currentSpeed_));
}

void PlayerMovement::RotatePlayer(float dt) {
  // A move seen by a frame with no physics step after it (frames faster than the step) still
  // counts: the latch keeps it until a step reads it.
  if (std::abs(dragDeltaX) > 0.1f || dragMoved_) {
    dragMoved_ = false;
    float t = dragStartYRotation + maxTurnAngle * std::clamp(screenRatioX, -1.0f, 1.0f);
    targetYRotation = std::clamp(t, -maxTurnAngle, maxTurnAngle);
  }
  // initialForward.y is the heading's y component, as the tuning was made with it.
  const eng::Vector3 euler = eng::Quat::EulerAngles(transform().rotation());
  const float yaw = euler.y;
  float d = (initialForward.y + targetYRotation) - yaw;
  d -= std::floor(d / 360.0f) * 360.0f;
  d = std::clamp(d, 0.0f, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  const float goal = yaw + d;

  // Critically damped smoothing, written out so its terms stay exactly these.
  const float T = std::max(0.0001f, smoothTimeRot);
  const float omega = 2.0f / T;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float c = yaw - goal;
  const float tmp = (currentYRotVelocity + omega * c) * dt;
  currentYRotVelocity = (currentYRotVelocity - omega * tmp) * e;
  float result = goal + (c + tmp) * e;
  if ((goal - yaw > 0) == (result > goal)) {
    result = goal;
    currentYRotVelocity = 0;
  }
  transform().set_rotation(eng::Quat::Euler(euler.x, result, euler.z));
}

void PlayerMovement::ApplyGravity() {
  if (!rb) return;
  if (isGrounded_) return;
  rb->AddForce(eng::Physics::gravity() * gravityMultiplier, eng::ForceMode::Acceleration);
  // In the air only: on the ground the body follows the slope, whatever its vertical speed.
  if (maxFallSpeed > 0) {
    eng::Vector3 v = rb->velocity();
    if (v.y < -maxFallSpeed) {
      v.y = -maxFallSpeed;
      rb->set_velocity(v);
    }
  }
}

void PlayerMovement::UpdateConsumeFuel(float dt) {
  if (canMove_ && isDiving_) currentFuel_ = std::clamp(currentFuel_ - speedConsumeFuel * dt, 0.0f, GetMaxFuel());
}

float PlayerMovement::NormalizeAngle(float angle) {
  // Shifting by 180 before the wrap gives a signed result: 350 becomes 530, wraps to 170 and
  // returns -10.
  float a = angle + 180.0f;
  a -= std::floor(a / 360.0f) * 360.0f;
  a = std::clamp(a, 0.0f, 360.0f);
  return a - 180.0f;
}

void PlayerMovement::UpdateTilt(float dt) {
  eng::RaycastHit hit;
  const eng::Vector3 origin = transform().position() + eng::Vector3(0, 0.1f, 0);
  groundContact_ =
      eng::Physics::Raycast(origin, eng::Vector3(0, -1, 0), hit, groundCheckDistance + 0.1f, groundLayer.value);
  if (!skin) return;
  eng::Transform& st = skin->transform();
  const eng::Vector3 skinEuler = eng::Quat::EulerAngles(st.rotation());
  float tilt;
  if (groundContact_) {
    const eng::Vector3 f = st.forward();
    const eng::Vector3& n = hit.normal;
    const float nn = glm::dot(n, n);
    const eng::Vector3 p = nn > 0 ? f - n * (glm::dot(f, n) / nn) : f;
    tilt = SlopeSignedAngle(f, p, st.right());
  } else {
    if (wasGroundedTilt) lastGroundTilt = NormalizeAngle(skinEuler.x);
    const float v = rb ? -rb->velocity().y : 0.0f;
    tilt = lastGroundTilt > v ? lastGroundTilt : std::min(maxAirTilt, v);
  }
  const eng::Quaternion target = eng::Quat::Euler(tilt, skinEuler.y, skinEuler.z);
  const float s = isGrounded_ ? smoothTimeTilt : smoothTimeTiltAir;
  st.set_rotation(eng::Quat::Slerp(st.rotation(), target, s > 0 ? dt / s : 1.0f));
  wasGroundedTilt = isGrounded_;
}
