#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "profile/upgrades/upgradable_float_value.h"
#include "toolkit/fx/fx.h"
#include "track/sections/section_object_hooks.h"

class ScoreController;

// A scoring target in a section (a banner, a balloon, a gate off the racing line). The rider
// entering its trigger volume breaks it: the hit effect plays, the object hides and the race
// score grows by the points the stars manager gave it at warm-up. Sits under the section's
// collectibles, so the section brings it back for a replay.
class SampleTarget : public eng::Behaviour, public ISectionCollectible {
 public:
  eng::ObjectRef<Ovix::MoxaToolkit::FX> hitFx;
  eng::ObjectRef<UpgradableFloatValue> templateNumberValue;  // not read by the race
  eng::ObjectRef<eng::Behaviour> damageable;                 // hit points, when the target has any; not read

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("hitFx", hitFx);
    v("templateNumberValue", templateNumberValue);
    v("damageable", damageable);
  }

  // Where a hit scores and how much; set by the stars manager for the race being played.
  void Arm(ScoreController* score, int64_t points);
  int64_t points() const { return points_; }
  bool broken() const { return broken_; }
  // Breaks it as the rider's touch does; false when it was broken already.
  bool Hit(eng::GameObject* by);

  void OnTriggerEnter(eng::Collider& other) override;
  void RestCollectible() override;

 private:
  eng::ObjectRef<ScoreController> score_;
  int64_t points_ = 0;
  bool broken_ = false;
};
