#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "track/sections/section.h"

// On the first section of a level: the node whose descendants mark the start places.
class StartSection : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::Transform> startPositions;
  eng::ObjectRef<::Section> section;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("startPositions", startPositions);
    v("section", section);
  }
};
