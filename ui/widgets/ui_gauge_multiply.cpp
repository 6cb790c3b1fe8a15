/*
 * Swings a cursor between two poses and reads a multiplier from the same phase. Setup fixes the
 * end poses and the start time, so it comes before StartGauge, which only lets the updates
 * through. From then on Update or FixedUpdate, as unscaledTime picks, calls Step.
 */
#include "ui/widgets/ui_gauge_multiply.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace Ovix::MoxaToolkit::UI {

void UIGaugeMultiply::Awake() { RememberRest(); }

// The rest pose is taken once. Without a cursor nothing is marked as known, so a later Setup tries
// again.
void UIGaugeMultiply::RememberRest() {
  eng::Transform* c = cursor.get();
  if (restKnown_ || !c) return;
  restKnown_ = true;
  resetRot_ = c->localRotation();
  restPos_ = c->localPosition();
}

float UIGaugeMultiply::Now() const { return unscaledTime ? eng::Time::unscaledTime() : eng::Time::time(); }

void UIGaugeMultiply::Setup() {
  if (started_) return;
  RememberRest();
  eng::Transform* c = cursor.get();
  // Back to where the cursor rested, position included: a swing that was stopped half-way must
  // not shift the next one along the gauge.
  if (c) {
    c->set_localRotation(resetRot_);
    c->set_localPosition(restPos_);
  }
  startTime_ = startTimeRotation_ = Now();
  currentTimeMoveRotation_ = 0;
  p1_ = c ? c->localPosition() : eng::Vector3(0, 0, 0);
  p2_ = p1_ + moveDelta;
  r1_ = resetRot_;
  r2_ = r1_ * eng::Quat::Euler(rotationDelta);
  multiplierValue_ = valueMultiplyWithTime.Evaluate(0);
}

// With length 2, t = 3 gives (2 - |3 - 2|) / 2 = 0.5 on the way back. Negative times wrap into the
// period, and a length of zero or NaN gives 0.
float UIGaugeMultiply::Phase(float t, float length) {
  if (!(length > 0)) return 0;
  float m = std::fmod(t, 2 * length);
  if (m < 0) m += 2 * length;
  return (length - std::abs(m - length)) / length;
}

void UIGaugeMultiply::Step(float now, float delta) {
  eng::Transform* c = cursor.get();
  if (moveDuration > 0) {
    const float u = Phase(now - startTime_, moveDuration);
    // The clamp keeps a curve that overshoots from carrying the cursor past either end.
    if (c) c->set_localPosition(p1_ + (p2_ - p1_) * std::clamp(moveCurve.Evaluate(u), 0.0f, 1.0f));
    multiplierValue_ = valueMultiplyWithTime.Evaluate(u);
  }
  if (moveRotationDuration > 0) {
    const float v = Phase(now - startTimeRotation_, moveRotationDuration);
    currentTimeMoveRotation_ += delta;
    if (currentTimeMoveRotation_ >= moveRotationDuration) currentTimeMoveRotation_ = 0;
    if (c) c->set_localRotation(eng::Quat::Slerp(r1_, r2_, std::clamp(moveCurve.Evaluate(v), 0.0f, 1.0f)));
    multiplierValue_ = valueMultiplyWithTime.Evaluate(v);
  }
}

void UIGaugeMultiply::Update() {
  if (started_ && unscaledTime) Step(Now(), eng::Time::unscaledDeltaTime());
}

void UIGaugeMultiply::FixedUpdate() {
  if (started_ && !unscaledTime) Step(Now(), eng::Time::fixedDeltaTime());
}

}  // namespace Ovix::MoxaToolkit::UI
