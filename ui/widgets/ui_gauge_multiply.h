#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace Ovix::MoxaToolkit::UI {

// A cursor swinging back and forth along a gauge; where it stands gives a multiplier. The
// phase u runs 0 -> 1 -> 0 over two moveDuration; the cursor sits at p1 + moveDelta *
// moveCurve(u) and the multiplier is valueMultiplyWithTime(u). An optional rotation swings the
// same way over moveRotationDuration (and then sets the multiplier from its own phase).
class UIGaugeMultiply : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::Transform> cursor;
  eng::AnimationCurve valueMultiplyWithTime;
  eng::Vector3 moveDelta{0, 0, 0};
  eng::AnimationCurve moveCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
  float moveDuration = 1;
  float moveRotationDuration = 0;
  eng::Vector3 rotationDelta{0, 0, 0};  // Euler angles, degrees
  // Swing on real time, every frame, rather than on the game clock at each physics step: a
  // popup that stops the game (time scale 0) still swings its gauge.
  bool unscaledTime = false;

  bool Started() const { return started_; }
  float MultiplierValue() const { return multiplierValue_; }

  // Back to the start (the cursor where it rested at first), stopped; ignored while started.
  void Setup();
  void StartGauge() { started_ = true; }
  void StopGauge() { started_ = false; }
  // The phase for a time t since the start: ping-pong(t, L) / L.
  static float Phase(float t, float length);
  // Moves the cursor and sets the multiplier for `now` on the gauge's clock.
  void Step(float now, float delta);

  void Awake() override;
  void OnDisable() override { started_ = false; }
  void Update() override;
  void FixedUpdate() override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("cursor", cursor);
    v("valueMultiplyWithTime", valueMultiplyWithTime);
    v("moveDelta", moveDelta);
    v("moveCurve", moveCurve);
    v("moveDuration", moveDuration);
    v("moveRotationDuration", moveRotationDuration);
    v("rotationDelta", rotationDelta);
    v("unscaledTime", unscaledTime);
  }

 private:
  float Now() const;
  void RememberRest();
  bool started_ = false;
  bool restKnown_ = false;
  eng::Vector3 restPos_{0, 0, 0};
  float multiplierValue_ = 0;
  eng::Vector3 p1_{0, 0, 0}, p2_{0, 0, 0};
  eng::Quaternion r1_{1, 0, 0, 0}, r2_{1, 0, 0, 0}, resetRot_{1, 0, 0, 0};
  float startTime_ = 0, startTimeRotation_ = 0, currentTimeMoveRotation_ = 0;
};

}  // namespace Ovix::MoxaToolkit::UI
