#pragma once
#include "engine/core/reflect_refs.h"
#include "engine/core/transform.h"
#include "match/fwd.h"

// An arrow by the rider that points, level, at a target the tutorial chooses.
class PlayerDirArrow : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::GameObject> dirArrow;
  eng::ObjectRef<CoreController> coreController;
  eng::ObjectRef<eng::Transform> forceTarget;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("dirArrow", dirArrow);
    v("coreController", coreController);
    v("forceTarget", forceTarget);
  }

  void Setup(CoreController* core);
  void ForceTarget(eng::Transform* target) { forceTarget.Reset(target); }
  void Update() override { Step(); }

 private:
  void Step();
};
