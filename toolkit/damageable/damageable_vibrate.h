/*
 * Turns damageable events into device vibrations. The base class delivers each event, and the
 * override passes the flag and strength for that event to one shared helper, which calls the
 * vibration manager only if the flag is set.
 */
#pragma once
#include "toolkit/damageable/damageable_listener.h"
#include "toolkit/vibration/vibration_manager.h"

namespace Ovix::Damageable {

// Vibrates on a hit, a death or a heal, each when its flag is set.
class DamageableVibrate : public DamageableListener {
 public:
  using VibrationType = MoxaToolkit::Vibration::VibrationManager::VibrationType;
  // All three flags start off, so a newly added component stays silent until its data switches an
  // event on.
  bool hitVibrate = false;
  bool dieVibrate = false;
  bool healVibrate = false;
  VibrationType hitVibration = VibrationType::SMALL;
  VibrationType dieVibration = VibrationType::SMALL;
  VibrationType healVibration = VibrationType::SMALL;

  template <class V>
  void Reflect(V& v) {
    DamageableListener::Reflect(v);
    v("hitVibrate", hitVibrate);
    v("dieVibrate", dieVibrate);
    v("healVibrate", healVibrate);
    v("hitVibration", hitVibration);
    v("dieVibration", dieVibration);
    v("healVibration", healVibration);
  }

  void OnHit(const DamageableHitData&) override { Vibrate(hitVibrate, hitVibration); }
  void OnDie(const DamageableDieData&) override { Vibrate(dieVibrate, dieVibration); }
  void OnHeal(const DamageableHealData&) override { Vibrate(healVibrate, healVibration); }

 private:
  // Static because it needs nothing from the component beyond the two values passed in.
  static void Vibrate(bool on, VibrationType type) {
    if (on) MoxaToolkit::Vibration::VibrationManager::Vibrate(type);
  }
};

}  // namespace Ovix::Damageable
