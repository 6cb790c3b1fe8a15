#pragma once
#include <string>

#include "engine/core/component.h"

// An authored place for a track object ("coin", "boost", "arrow", "fuel", "obstacle",
// "platform"): the track objects fill these; the level preview counts them.
class TrackObjectSlot : public eng::Behaviour {
 public:
  std::string kind;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("kind", kind);
  }
};
