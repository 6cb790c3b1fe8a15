#pragma once
#include "engine/core/component.h"
#include "engine/physics/layer_mask.h"
#include "toolkit/pooling/pooled_object_listener.h"

// Drops its object onto the ground below when it first runs (upright, or along the ground's
// normal with takeRotation); leaves it where it is when no ground is found. A pooled copy
// handed out again drops again at the next frame, once its new owner has placed it.
class SnapObjectOnStartOnGround : public eng::Behaviour, public Ovix::MoxaToolkit::Pooling::PooledObjectListener {
 public:
  eng::LayerMask groundLayer{1 << 8};
  bool takeRotation = false;

  void Start() override { Snap(); }
  void Update() override;
  void OnRelease() override {}
  void OnReset() override;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("groundLayer", groundLayer);
    v("takeRotation", takeRotation);
  }

 private:
  void Snap();
  bool pending_ = false;
};
