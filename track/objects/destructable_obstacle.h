#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "toolkit/pooling/pooled_object_listener.h"

class DestructibleStaticSplit;

// The root of a broken view: launches its pieces when it comes into play; the pieces release
// themselves after timeBeforeDestruct, and the view goes back to its pool with them.
class DestructableObstacle : public eng::Behaviour, public Ovix::MoxaToolkit::Pooling::PooledObjectListener {
 public:
  float timeBeforeDestruct = 4.0f;

  // The intact view this copy stands for (run-time, not stored).
  eng::ObjectRef<DestructibleStaticSplit> owner;

  // Launches the pieces under parent, in hierarchy order, each to be released after `time`
  // seconds; stops at the first piece already launched.
  static void InitDestructablePartChildren(eng::Component& parent, float time);

  void OnEnable() override;
  void Update() override;
  void OnRelease() override;
  void OnReset() override {}

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("timeBeforeDestruct", timeBeforeDestruct);
  }

 private:
  bool launched_ = false;
  float remaining_ = 0.0f;
};
