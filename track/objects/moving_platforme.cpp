/*
 * Drives a platform by physics steps, from a placement captured at its first activation. Activate
 * sets up the end points and speeds, then FixedUpdate passes the start delay and the pauses before
 * it steps translation and rotation, which keep separate clocks. Translation is computed afresh
 * from elapsed time, while rotation is added to the current orientation step by step. A reset
 * restores the creation placement and clears the setup, so the next activation captures it again.
 */
#include "track/objects/moving_platforme.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "toolkit/random/moxa_random.h"
#include "track/objects/trigger_moving_platforme.h"

using Ovix::MoxaToolkit::MoxaRandom;

namespace {

eng::Vector3 ToWorld(const eng::Transform* parent, const eng::Vector3& p) {
  return parent ? parent->TransformPoint(p) : p;
}

eng::Quaternion ParentRotation(const eng::Transform* parent) {
  return parent ? parent->rotation() : eng::Quaternion(1, 0, 0, 0);
}

}  // namespace

// The node whose placement is animated: the body's when one is set, else this one. Start values
// and steps must both go through it to stay on the same node.
eng::Transform& MovingPlatforme::MovedNode() { return bodyToMove ? bodyToMove->transform() : transform(); }

void MovingPlatforme::Awake() {
  started_ = false;
  startPos = transform().localPosition();
  startRot = transform().localRotation();
  if (bodyToMove) {
    bodyToMove->set_isKinematic(true);  // moved by code; what stands on it rides along
    bodyStartPos_ = bodyToMove->transform().localPosition();
    bodyStartRot_ = bodyToMove->transform().localRotation();
  }
}

// With a trigger zone set, the platform only hands itself to the zone here and does not activate
// itself.
void MovingPlatforme::Start() {
  if (triggerMoving)
    triggerMoving->Init(this);
  else
    Activate(true);
}

void MovingPlatforme::Activate(bool active) {
  if (!active) {
    started_ = false;
    return;
  }
  if (started_) return;
  started_ = true;
  // Done once per reset: a platform stopped halfway and activated again keeps its origin and
  // clocks, so it resumes instead of taking the halfway point as a new start.
  if (!isInit) {
    isInit = true;
    eng::Transform& node = MovedNode();
    p1 = local ? node.localPosition() : node.position();
    r1 = local ? node.localRotation() : node.rotation();
    P2 = p1 + moveDelta;
    currentTimeMove = currentTimeMoveRotation = currentTimeMoveRotationPingPong = 0.0f;
    R2 = r1 * eng::Quat::Euler(rotationDelta);
    // 90 degrees over 2 seconds gives 45 degrees per second; a zero duration means no turning and
    // avoids the division.
    rotationSpeed = moveRotationDuration > 0 ? rotationDelta / moveRotationDuration : eng::Vector3(0.0f);
    if (moveDuration > 0) {
      const eng::Transform* parent = transform().parent();
      const eng::Vector3 own = transform().localPosition();
      // Subtracting two transformed points cancels the parent's position and leaves the
      // displacement as a world direction.
      curLookDir1_ = ToWorld(parent, own + moveDelta) - ToWorld(parent, own);
      curLookDir2_ = -curLookDir1_;
    }
  }
  needRotate = true;
  curLookDir_ = curLookDir1_;
  if (UseStopDelay) currentTimeStopDelay = MoxaRandom::MinMax(MinMaxStopDelay);
}

void MovingPlatforme::ActivatePlateforme(bool active) {
  if (!active)
    Activate(false);
  else if (!triggerMoving)
    Activate(true);
}

void MovingPlatforme::ResetMovingPlatform() {
  transform().SetLocalPositionAndRotation(startPos, startRot);
  // When the body sits on this same node, the line above has already restored it.
  if (bodyToMove && &bodyToMove->transform() != &transform())
    bodyToMove->transform().SetLocalPositionAndRotation(bodyStartPos_, bodyStartRot_);
  // Clearing started_ matters too: Activate returns early on a platform that is still running.
  isInit = started_ = inverseRot = curR = false;
  currentTimeMove = currentTimeMoveRotation = currentTimeMoveRotationPingPong = 0.0f;
  // A replay waits for its start delay and starts without a pause, like the first race.
  currentTimeDelay = currentTimeStopDelay = currentTimeStopDuration = 0.0f;
  ratio = 0.0f;
}

void MovingPlatforme::RestCollectible() {
  // The reset must come first, since activation captures the current placement as the origin.
  ResetMovingPlatform();
  ActivatePlateforme(true);
}

void MovingPlatforme::FixedUpdate() {
  if (!started_) return;
  const float dt = eng::Time::deltaTime();
  // currentTimeDelay survives a stop, so a platform activated again does not wait a second time
  // unless it was reset.
  if (delayBeforeStart > 0 && delayBeforeStart > currentTimeDelay) {
    currentTimeDelay += dt;
    return;
  }
  // Pause and moving time alternate: with a stop delay of 1 and a duration of 0.5, it moves for 1
  // second, rests for 0.5, and so on. The step that ends the moving time still moves; the pause
  // holds from the next step.
  if (currentTimeStopDuration > 0) {
    currentTimeStopDuration -= dt;
    if (currentTimeStopDuration <= 0 && UseStopDelay) currentTimeStopDelay = MoxaRandom::MinMax(MinMaxStopDelay);
    return;
  }
  if (currentTimeStopDelay > 0) {
    currentTimeStopDelay -= dt;
    if (currentTimeStopDelay <= 0 && UseStopDelay)
      currentTimeStopDuration = MoxaRandom::MinMax(MinMaxStopDelayDuration);
  }
  StepTranslation(dt);
  StepRotation(dt);
}

void MovingPlatforme::StepTranslation(float dt) {
  const float D = moveDuration;
  if (D <= 0) return;
  // One cycle is there and back, 2D, with pingpong, and D without; after that the platform keeps
  // its last position.
  if (oneLoop && currentTimeMove >= (pingpong ? 2 * D : D)) return;
  float t = currentTimeMove += dt;
  if (pingpong && !oneLoop) {
    // needRotate lets the heading flip once at the far end, not on every step of the way back;
    // reaching 2D arms it again.
    if (t >= D && needRotate) {
      curLookDir_ = curR ? curLookDir1_ : curLookDir2_;
      curR = !curR;
      needRotate = false;
    }
    if (t >= 2 * D) {
      curLookDir_ = curR ? curLookDir1_ : curLookDir2_;
      curR = !curR;
      needRotate = true;
      currentTimeMove = t = 0;
    }
  } else if (!pingpong && !oneLoop && t >= D) {
    currentTimeMove = t = 0;
  }
  // A triangle wave 0 -> 1 -> 0 over 2D.
  const float u = t - 2 * D * std::floor(t / (2 * D));
  // With D = 2, both t = 1 and t = 3 give 0.5: halfway out and halfway back.
  ratio = (D - std::abs(std::clamp(u, 0.0f, 2 * D) - D)) / D;
  // The clamp keeps a curve that overshoots from carrying the platform beyond p1 or P2.
  const float blend = std::clamp(moveCurve.Evaluate(ratio), 0.0f, 1.0f);
  const eng::Vector3 pos = p1 + (P2 - p1) * blend;
  eng::Transform& node = MovedNode();
  if (bodyToMove)
    bodyToMove->MovePosition(local ? ToWorld(node.parent(), pos) : pos);
  else if (local)
    node.set_localPosition(pos);
  else
    node.set_position(pos);
}

void MovingPlatforme::StepRotation(float dt) {
  const float R = moveRotationDuration;
  if (R <= 0) return;
  if (oneLoop && currentTimeMoveRotation >= (pingpong ? 2 * R : R)) return;
  currentTimeMoveRotation += dt;
  currentTimeMoveRotationPingPong += dt;
  eng::Transform& node = MovedNode();
  const eng::Quaternion parentRot = ParentRotation(node.parent());
  eng::Quaternion next;
  // The direction flips before the turn is applied, so the step that reaches R already turns back.
  if (pingpong && currentTimeMoveRotationPingPong >= R) {
    currentTimeMoveRotationPingPong = 0;
    inverseRot = !inverseRot;
  }
  if (!pingpong && !oneLoop && currentTimeMoveRotation >= R) {
    // Restarting from r1 itself drops the rounding error gathered over the cycle.
    next = r1;
    currentTimeMoveRotation = 0;
  } else {
    // A body in local mode turns in its parent's space, like the node would.
    eng::Quaternion current;
    if (bodyToMove)
      current = local ? eng::Quat::Inverse(parentRot) * bodyToMove->rotation() : bodyToMove->rotation();
    else
      current = local ? node.localRotation() : node.rotation();
    const float s = inverseRot ? -1.0f : 1.0f;
    // Multiplying on the right turns about the platform's own axes. Normalizing each step stops
    // rounding errors from building up in the quaternion's length.
    next = eng::Quat::Normalize(current * eng::Quat::Euler(rotationSpeed * (s * dt)));
  }
  if (bodyToMove)
    bodyToMove->MoveRotation(local ? parentRot * next : next);
  else if (local)
    node.set_localRotation(next);
  else
    node.set_rotation(next);
}
