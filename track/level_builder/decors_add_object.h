#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

// A piece of the decor strip beside the track.
class DecorsAddObject : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::Transform> endSection;  // where the next piece starts

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("endSection", endSection);
  }
};
