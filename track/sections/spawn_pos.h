#pragma once
#include <cstdint>

#include "engine/core/component.h"

// A rider's start place in a section.
class SpawnPos : public eng::Behaviour {
 public:
  int32_t teamIdx = 0;  // the racing team whose rider starts here

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("teamIdx", teamIdx);
  }
};
