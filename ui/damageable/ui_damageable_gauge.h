/*
 * Shows hit points as a ratio: Start resets the gauge straight to the current share, while hits
 * and heals only hand it a new target value.
 */
#pragma once
#include "toolkit/damageable/damageable_listener.h"
#include "ui/widgets/ui_incrementable_gauge.h"

namespace Ovix::Damageable {

// The share of hit points left on a gauge.
class UIDamageableGauge : public DamageableListener {
 public:
  eng::ObjectRef<MoxaToolkit::UI::UIIncrementableGauge> gauge;

  template <class V>
  void Reflect(V& v) {
    DamageableListener::Reflect(v);
    v("gauge", gauge);
  }

  void Start() override {
    if (Damageable* d = damageable.get())
      if (auto* g = gauge.get()) g->QuickResetToLevel(0, d->HpRatio());
  }
  void OnHit(const DamageableHitData&) override { Follow(); }
  void OnHeal(const DamageableHealData&) override { Follow(); }

 private:
  // Reads the ratio afresh instead of adding up event amounts, which is why both callbacks ignore
  // their data.
  void Follow() {
    if (Damageable* d = damageable.get())
      if (auto* g = gauge.get()) g->SetTargetValue(d->HpRatio(), 0);
  }
};

}  // namespace Ovix::Damageable
