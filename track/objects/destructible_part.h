#pragma once
#include "engine/core/component.h"
#include "engine/math/types.h"
#include "toolkit/pooling/pooled_object_listener.h"

// One piece of a broken view. Launched backwards with a random spread on a rigid body of its
// own, it hides itself after its time; a pooled view puts it back in place for the next break.
class DestructiblePart : public eng::Behaviour, public Ovix::MoxaToolkit::Pooling::PooledObjectListener {
 public:
  float mass = 1.0f;
  float strength = 40.0f;
  float randomRatio = 0.2f;
  bool isInit = false;  // launched; not stored

  // Gives the piece its body and launch speed; it releases itself after `time` seconds.
  // False when it could get no body.
  bool Launch(float time);

  void Awake() override;
  void Update() override;
  void OnRelease() override;
  void OnReset() override {}

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("mass", mass);
    v("strength", strength);
    v("randomRatio", randomRatio);
  }

 private:
  eng::Vector3 restPosition_{0.0f};
  eng::Quaternion restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float remaining_ = 0.0f;
  bool awoken_ = false;
};
