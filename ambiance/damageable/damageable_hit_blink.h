#pragma once
#include "ambiance/material_blink.h"
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "toolkit/damageable/damageable.h"
#include "toolkit/pooling/pooled_object_listener.h"

namespace Ovix::Damageable {

// Blinks a renderer's material on every hit that leaves its damageable alive; on the killing
// hit it puts the material back and stops.
class DamageableHitBlink : public eng::Behaviour, public MoxaToolkit::Pooling::PooledObjectListener {
 public:
  eng::ObjectRef<Ambiance::MaterialBlink> materialBlink;
  eng::ObjectRef<Damageable> damageable;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("materialBlink", materialBlink);
    v("damageable", damageable);
  }

  void Setup(Damageable* d, eng::Renderer* renderer, const Ambiance::MaterialBlink::Data& data);
  void Start() override;
  void OnDestroy() override { Unsubscribe(); }
  void OnRelease() override { Unsubscribe(); }
  void OnReset() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void OnHit(const DamageableHitData&);
  eng::ObjectRef<Damageable> subscribed_;
};

// Gives every renderer below it that can blink its own MaterialBlink and DamageableHitBlink,
// bound to the damageable on its own object.
class DamageableHitBlinkChildren : public eng::Behaviour {
 public:
  Ambiance::MaterialBlink::Data data;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("data", data);
  }

  void Start() override;
};

}  // namespace Ovix::Damageable
