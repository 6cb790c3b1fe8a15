#pragma once
#include "engine/core/component.h"
#include "toolkit/pooling/pooled_object_listener.h"

namespace Ovix::MoxaToolkit {

// Releases its own object (to its pool, or destroys it) `delay` seconds after it was enabled
// or handed out again.
class DelayedDestroy : public eng::Behaviour, public Pooling::PooledObjectListener {
 public:
  float delay = 0.0f;
  bool unscaledTime = false;  // count real time instead of game time
  float remainingDelay = 0.0f;

  void OnEnable() override;
  void Update() override;
  void OnRelease() override {}
  void OnReset() override { remainingDelay = delay; }

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("delay", delay);
    v("unscaledTime", unscaledTime);
  }

 private:
  bool enabledOnce_ = false;
};

}  // namespace Ovix::MoxaToolkit
