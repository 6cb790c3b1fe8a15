/*
 * Routes hit and heal events to one refresh, Follow, and leaves the starting text to Init. Init is
 * public, so that a caller who changes showMax later can run it again to have the text follow the
 * new setting.
 */
#pragma once
#include "toolkit/damageable/damageable_listener.h"
#include "ui/widgets/ui_incrementable_counter.h"

namespace Ovix::Damageable {

// The current hit points on a counter, optionally as "current/max".
class UIDamageableCounter : public DamageableListener {
 public:
  eng::ObjectRef<MoxaToolkit::UI::UIIncrementableCounter> counter;
  bool showMax = false;

  template <class V>
  void Reflect(V& v) {
    DamageableListener::Reflect(v);
    v("counter", counter);
    v("showMax", showMax);
  }

  void Awake() override;
  void Start() override { Init(); }
  void OnDestroy() override;
  void Init();
  void OnHit(const DamageableHitData&) override { Follow(); }
  void OnHeal(const DamageableHealData&) override { Follow(); }

 private:
  void Follow();
  eng::ObjectRef<Damageable> initSubscribed_;
};

}  // namespace Ovix::Damageable
