#pragma once
#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace Ambiance {

// One level dot of the progression widget.
class UIAmbiancesProgressionLevel : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::Animator> anim;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("anim", anim);
  }

  // Sets the animator bools "Done" and "Current".
  void Setup(bool done, bool current);
  bool done() const { return done_; }
  bool current() const { return current_; }

 private:
  bool done_ = false;
  bool current_ = false;
};

}  // namespace Ambiance
