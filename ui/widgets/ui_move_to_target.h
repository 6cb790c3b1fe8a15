#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/reflect_refs.h"
#include "engine/math/animation_curve.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/pooling/pooled_object_listener.h"

namespace Ovix::MoxaToolkit::UI {

// An element that flies to a target rect (a coin into the coin counter): after initialDelay
// seconds of real time it moves for animDuration seconds, x and y each eased by its own curve
// over progress 0..1, then raises onMoveDone and, with destroyOnEnd, goes back to its pool.
// A flight starts on enable, at the first start (autoStart) and on StartMove(); a new start
// replaces a running flight, so each flight ends with one onMoveDone and one release.
class UIMoveToTarget : public eng::Behaviour, public Pooling::PooledObjectListener {
 public:
  eng::ObjectRef<eng::RectTransform> rectTransform;
  eng::ObjectRef<eng::RectTransform> target;
  float initialDelay = 0.0f;
  float animDuration = 0.5f;
  eng::AnimationCurve xCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
  eng::AnimationCurve yCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
  bool autoStart = true;
  bool destroyOnEnd = false;
  eng::Event<> onMoveDone;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("rectTransform", rectTransform);
    v("target", target);
    v("initialDelay", initialDelay);
    v("animDuration", animDuration);
    v("xCurve", xCurve);
    v("yCurve", yCurve);
    v("autoStart", autoStart);
    v("destroyOnEnd", destroyOnEnd);
  }

  void StartMove();
  bool moving() const { return move_.IsRunning(); }

  void OnEnable() override;
  void Start() override;
  void OnRelease() override {}
  void OnReset() override {}

 private:
  eng::Routine Move();
  eng::Coroutine move_;
};

}  // namespace Ovix::MoxaToolkit::UI
