/*
 * Moves a fill towards a target value and level and writes it to a rect and an image. While the
 * levels differ, a smooth Step heads for the end of the current level, 1 going up or 0 going down;
 * the target value is approached once the levels match. ShowFill reads targetValue_, so a new
 * target must be stored before it is called.
 */
#include "ui/widgets/ui_incrementable_gauge.h"

#include <algorithm>

#include "engine/core/time.h"

namespace Ovix::MoxaToolkit::UI {

namespace {
// Moves towards target by at most maxStep, landing on it exactly.
float Towards(float from, float target, float maxStep) {
  if (from < target) return std::min(from + maxStep, target);
  return std::max(from - maxStep, target);
}
}  // namespace

void UIIncrementableGauge::ShowFill(float v) {
  currentValue_ = v;
  float a = std::clamp(v, 0.0f, 1.0f);
  // The target decides, not v: a gauge draining to 0 may pass below the minimum and end empty,
  // while one climbing from 0 to 0.3 starts at the minimum.
  if (targetValue_ > 0.0f && a < minRatioValue) a = minRatioValue;
  if (a == shownRatio_) return;
  shownRatio_ = a;
  if (eng::RectTransform* rt = gaugeRect.get()) {
    eng::Vector2 anchor = rt->anchorMax;
    if (x) anchor.x = a;
    if (y) anchor.y = a;
    rt->set_anchorMax(anchor);
  }
  if (eng::Image* image = gaugeImage.get()) image->fillAmount = a * imageMaxFillRatio;
}

void UIIncrementableGauge::SetTargetValue(float value, int level) {
  if (value == targetValue_ && level == targetLevel_) return;
  targetValue_ = std::clamp(value, 0.0f, 1.0f);
  targetLevel_ = level;
}

void UIIncrementableGauge::QuickResetToLevel(int level, float value) {
  targetValue_ = value;
  currentLevel_ = level;
  targetLevel_ = level;
  ShowFill(value);
}

void UIIncrementableGauge::StopUpdateLive() {
  isUpdatingEditor = false;
  QuickResetToLevel(targetLevel_, targetValue_);
}

void UIIncrementableGauge::Awake() {
  // A negative shownRatio_ means nothing has been written yet; a fill shown before Awake is left
  // as it is.
  if (shownRatio_ < 0.0f) ShowFill(currentValue_);
}

void UIIncrementableGauge::Update() { Step(eng::Time::unscaledDeltaTime()); }

void UIIncrementableGauge::Step(float dt) {
  if (currentLevel_ < targetLevel_) {
    if (!smoothLevelUp) {
      ++currentLevel_;
      ShowFill(targetValue_);
      return;
    }
    float v = Towards(currentValue_, 1.0f, levelincSpeed * dt);
    if (v >= 1.0f) {
      // Overshoot is dropped: at 0.9 with a step of 0.2, the next level starts at 0, not at 0.1.
      ++currentLevel_;
      ShowFill(0.0f);
    } else {
      ShowFill(v);
    }
  } else if (currentLevel_ > targetLevel_) {
    if (!smoothLevelDown) {
      --currentLevel_;
      ShowFill(targetValue_);
      return;
    }
    float v = Towards(currentValue_, 0.0f, levelincSpeed * dt);
    if (v <= 0.0f) {
      --currentLevel_;
      ShowFill(1.0f);
    } else {
      ShowFill(v);
    }
  } else if (currentValue_ != targetValue_) {
    float speed = targetValue_ > currentValue_ ? incSpeed : decSpeed;
    ShowFill(Towards(currentValue_, targetValue_, speed * dt));
  }
}

}  // namespace Ovix::MoxaToolkit::UI
