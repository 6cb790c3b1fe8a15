#pragma once
#include <cstdint>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/rect_transform.h"

// One star of a star row. Its animator (bool "On", trigger "ShowChange") runs only while a
// change plays: switched on during play, the star waits delayChange, buzzes and plays the
// change; set without showing, it takes its pose at once.
class UIStar : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::RectTransform> rect;
  eng::ObjectRef<eng::Animator> anim;
  float delayChange = 0.0f;
  float delayStopAnim = 0.21f;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("rect", rect);
    v("anim", anim);
    v("delayChange", delayChange);
    v("delayStopAnim", delayStopAnim);
  }

  int32_t Score() const { return score_; }
  float RatioToMax() const { return ratioToMax_; }
  bool On() const { return on_; }
  bool changePending() const { return changeRoutine_.IsRunning(); }

  void Setup(int32_t score, float ratioToMax);
  void SetOn(bool on, bool showNew);
  // Stops the change and the pending animator stop.
  void StopRoutines();

 private:
  eng::Routine Change();
  eng::Routine StopAnim();
  void StopAnimAfterDelay();
  int32_t score_ = 0;
  float ratioToMax_ = 0.0f;
  bool on_ = false;
  eng::Coroutine changeRoutine_;
  eng::Coroutine stopAnimRoutine_;
};
