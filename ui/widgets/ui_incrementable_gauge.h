#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Ovix::MoxaToolkit::UI {

// A fill from 0 to 1 that moves towards its target at a set speed (real time) and can roll
// over levels: told a higher level, it fills up, wraps to 0 and goes on, one level at a time.
// The fill drives a rect's upper anchor on the chosen axes and/or an image's fill amount.
class UIIncrementableGauge : public eng::Behaviour {
 public:
  float incSpeed = 1.0f;
  float decSpeed = 1.0f;
  float levelincSpeed = 1.0f;
  eng::ObjectRef<eng::RectTransform> gaugeRect;
  eng::ObjectRef<eng::Image> gaugeImage;
  float imageMaxFillRatio = 1.0f;
  bool x = true;
  bool y = false;
  bool smoothLevelUp = true;
  bool smoothLevelDown = true;
  bool isUpdatingEditor = false;
  float minRatioValue = 0.0f;  // smallest visible fill of a non-empty gauge

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("incSpeed", incSpeed);
    v("decSpeed", decSpeed);
    v("levelincSpeed", levelincSpeed);
    v("gaugeRect", gaugeRect);
    v("gaugeImage", gaugeImage);
    v("imageMaxFillRatio", imageMaxFillRatio);
    v("x", x);
    v("y", y);
    v("smoothLevelUp", smoothLevelUp);
    v("smoothLevelDown", smoothLevelDown);
    v("minRatioValue", minRatioValue);
  }

  float CurrentValue() const { return currentValue_; }
  float targetValue() const { return targetValue_; }
  int currentLevel() const { return currentLevel_; }
  int targetLevel() const { return targetLevel_; }

  void SetTargetValue(float value, int level = 0);
  void QuickResetToLevel(int level, float value = 0.0f);
  void StartUpdateLive() { isUpdatingEditor = true; }
  void StopUpdateLive();

  // One frame's movement over `dt` seconds (Update passes the frame's real time).
  void Step(float dt);
  void Awake() override;
  void Update() override;

 private:
  void ShowFill(float v);
  float currentValue_ = 0.0f;
  float targetValue_ = 0.0f;
  int currentLevel_ = 0;
  int targetLevel_ = 0;
  float shownRatio_ = -1.0f;  // what the rect and image show; -1 before the first write
};

}  // namespace Ovix::MoxaToolkit::UI
