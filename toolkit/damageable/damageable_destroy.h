#pragma once
#include "toolkit/damageable/damageable_listener.h"
#include "toolkit/pooling/delayed_destroy.h"
#include "toolkit/pooling/pooled_object_listener.h"

namespace Ovix::Damageable {

// On death, gives its object back to the pool at once, or enables delayedDestroy to do it
// later (left disabled until then, also when the copy is handed out again).
class DamageableDestroy : public DamageableListener, public MoxaToolkit::Pooling::PooledObjectListener {
 public:
  eng::ObjectRef<MoxaToolkit::DelayedDestroy> delayedDestroy;

  template <class V>
  void Reflect(V& v) {
    DamageableListener::Reflect(v);
    v("delayedDestroy", delayedDestroy);
  }

  void Awake() override;
  void OnDie(const DamageableDieData&) override;
  void OnRelease() override {}
  void OnReset() override { DisableDelayed(); }

 private:
  void DisableDelayed();
};

}  // namespace Ovix::Damageable
