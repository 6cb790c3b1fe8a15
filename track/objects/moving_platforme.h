#pragma once
#include <cstdint>

#include "defs/core_behaviour.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/animation_curve.h"
#include "engine/math/types.h"
#include "engine/physics/rigidbody.h"
#include "track/sections/section_object_hooks.h"

class TriggerMovingPlatforme;

// A platform that slides by moveDelta and turns by rotationDelta, each physics step: there and
// back (pingpong) or restarting from the start, forever or for one cycle, optionally pausing
// for random times. It starts by itself or when the rider enters its trigger zone; with
// bodyToMove it moves that body as a kinematic body, so what stands on it is carried. The
// section puts it back for a replay.
class MovingPlatforme : public CoreBehaviour, public ISectionCollectible {
 public:
  float moveDuration = 0.0f;
  eng::Vector3 moveDelta{0.0f};
  eng::AnimationCurve moveCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
  float moveRotationDuration = 0.0f;
  eng::Vector3 rotationDelta{0.0f};
  bool UseStopDelay = false;
  eng::Vector2 MinMaxStopDelay{1.0f, 1.0f};
  eng::Vector2 MinMaxStopDelayDuration{1.0f, 1.0f};
  bool local = true;
  float delayBeforeStart = 0.0f;
  eng::ObjectRef<TriggerMovingPlatforme> triggerMoving;
  bool pingpong = true;
  bool oneLoop = false;
  bool inverseRot = false;
  eng::ObjectRef<eng::Rigidbody> bodyToMove;

  // Run-time state.
  eng::Vector3 p1{0.0f}, P2{0.0f};
  eng::Quaternion r1{1, 0, 0, 0}, R2{1, 0, 0, 0};
  eng::Vector3 rotationSpeed{0.0f};  // degrees per second
  float currentTimeDelay = 0.0f;
  float currentTimeMove = 0.0f;
  float currentTimeMoveRotation = 0.0f;
  float currentTimeMoveRotationPingPong = 0.0f;
  float currentTimeStopDelay = 0.0f;
  float currentTimeStopDuration = 0.0f;
  bool isInit = false;
  eng::Vector3 startPos{0.0f};
  eng::Quaternion startRot{1, 0, 0, 0};
  float ratio = 0.0f;
  bool needRotate = true;
  bool curR = false;

  bool Started() const { return started_; }
  bool needInverseRot() const { return inverseRot; }
  const eng::Vector3& curLookDir() const { return curLookDir_; }
  const eng::Vector3& curLookDir1() const { return curLookDir1_; }
  const eng::Vector3& curLookDir2() const { return curLookDir2_; }

  void Activate(bool active);
  // Starts a platform that has no trigger zone; stops any platform.
  void ActivatePlateforme(bool active);
  // Back to the placement it had at creation, stopped and uninitialised.
  void ResetMovingPlatform();
  // A replay: reset, and started again unless it waits for its trigger zone.
  void RestCollectible() override;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  template <class V>
  void Reflect(V& v) {
    CoreBehaviour::Reflect(v);
    v("moveDuration", moveDuration);
    v("moveDelta", moveDelta);
    v("moveCurve", moveCurve);
    v("moveRotationDuration", moveRotationDuration);
    v("rotationDelta", rotationDelta);
    v("UseStopDelay", UseStopDelay);
    v("MinMaxStopDelay", MinMaxStopDelay);
    v("MinMaxStopDelayDuration", MinMaxStopDelayDuration);
    v("local", local);
    v("delayBeforeStart", delayBeforeStart);
    v("triggerMoving", triggerMoving);
    v("pingpong", pingpong);
    v("oneLoop", oneLoop);
    v("inverseRot", inverseRot);
    v("bodyToMove", bodyToMove);
  }

 private:
  eng::Transform& MovedNode();
  void StepTranslation(float dt);
  void StepRotation(float dt);

  bool started_ = false;
  eng::Vector3 curLookDir_{0.0f}, curLookDir1_{0.0f}, curLookDir2_{0.0f};
  // The moved body's own placement at creation, when it sits on another node.
  eng::Vector3 bodyStartPos_{0.0f};
  eng::Quaternion bodyStartRot_{1, 0, 0, 0};
};
