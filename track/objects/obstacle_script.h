#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "toolkit/pooling/pooled_object_listener.h"
#include "track/objects/destructible_static_split.h"
#include "track/sections/section_object_hooks.h"

// An obstacle (on the root of its template): touching it slows the rider, or ends the race when
// `gameover`; a breakable one falls apart when it only slowed the rider.
class ObstacleScript : public eng::Behaviour,
                       public ISectionObstacle,
                       public Ovix::MoxaToolkit::Pooling::PooledObjectListener {
 public:
  bool allowRotateSelf = true;
  bool slowPlayer = true;
  bool gameover = false;
  float minScaleRandom = 1.0f;
  float maxScaleRandom = 1.0f;
  eng::ObjectRef<DestructibleStaticSplit> destructible;

  void OnTriggerEnter(eng::Collider& other) override;

  void ResetPrefab() override;
  bool AllowRotateSelf() const override { return allowRotateSelf; }
  float MinScaleRandom() const override { return minScaleRandom; }
  float MaxScaleRandom() const override { return maxScaleRandom; }

  // A copy going back to its pool gives its broken view back too.
  void OnRelease() override { ResetPrefab(); }
  void OnReset() override {}

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("allowRotateSelf", allowRotateSelf);
    v("slowPlayer", slowPlayer);
    v("gameover", gameover);
    v("minScaleRandom", minScaleRandom);
    v("maxScaleRandom", maxScaleRandom);
    v("destructible", destructible);
  }
};
