/*
 * Declares a group that owns its arrows as child copies of a prefab and refers to targets owned
 * elsewhere.
 */
#pragma once
#include <vector>

#include "engine/core/reflect_refs.h"
#include "engine/core/transform.h"
#include "ui/hud/ui_target_arrow.h"

// A fixed set of target arrows under this node, given their targets in order.
class UITargetArrows : public eng::Behaviour {
 public:
  int maxArrows = 3;
  eng::ObjectRef<UITargetArrow> prefab;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("maxArrows", maxArrows);
    v("prefab", prefab);
  }

  // With reset false the existing arrows stay and simply take the new targets at the next Update.
  void SetTargets(const std::vector<eng::Transform*>& targets, bool reset = true);
  void Reset();
  const std::vector<eng::ObjectRef<UITargetArrow>>& arrows() const { return arrows_; }

  void Update() override;

 private:
  std::vector<eng::ObjectRef<UITargetArrow>> arrows_;
  std::vector<eng::ObjectRef<eng::Transform>> targets_;
  // Until the first SetTargets, Update leaves the arrows untouched.
  bool hasTargets_ = false;
};
