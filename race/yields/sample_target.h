#pragma once
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "profile/upgrades/upgradable_float_value.h"
#include "toolkit/damageable/damageable.h"
#include "toolkit/fx/fx.h"
#include "track/sections/section_object_hooks.h"

class ScoreController;

// A scoring target in a section (a banner, a balloon, a gate off the racing line). The rider
// entering its trigger volume hits it: one point of damage, two when the rider dives or boosts
// into it. A target without a damageable breaks at the first touch. Each hit scores the share
// of the target's points that its lost hit points stand for (never twice for the same share,
// even after it regenerates), so breaking it scores exactly the points the stars manager gave
// it at warm-up; breaking plays the hit effect and hides the object. Sits under the section's
// collectibles, so the section brings it back, whole, for a replay.
class SampleTarget : public eng::Behaviour, public ISectionCollectible {
 public:
  eng::ObjectRef<Ovix::MoxaToolkit::FX> hitFx;
  // The target's hit points as a statistic (rounded, 1 to kMaxHp); none: the damageable's own.
  eng::ObjectRef<UpgradableFloatValue> templateNumberValue;
  eng::ObjectRef<Ovix::Damageable::Damageable> damageable;  // none: the one on its object, if any

  static constexpr int32_t kMaxHp = 1000;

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
  // A touch of `damage` points (at least 1) by `by` (the rider, or none); true when it broke the
  // target. Nothing happens to a broken target.
  bool Hit(eng::GameObject* by, int32_t damage = 1);

  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void RestCollectible() override;

 private:
  eng::ObjectRef<ScoreController> score_;
  void Break(eng::GameObject* by);
  void Pay(int32_t lostHp, int32_t maxHp, eng::GameObject* by);
  int64_t points_ = 0;
  int64_t paid_ = 0;
  int32_t paidDepth_ = 0;  // hit points below full already paid for
  bool broken_ = false;
};
