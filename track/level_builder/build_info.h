#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "track/level_builder/sections_builder_avoid_intersection.h"

// The joining record on the root of every section template.
class BuildInfo : public eng::Behaviour {
 public:
  // Where the next section starts: its world position and facing.
  eng::ObjectRef<eng::Transform> endPosition;
  bool canMirror = true;
  std::vector<eng::ObjectRef<SectionsBuilderAvoidIntersection>> avoidIntersections;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("endPosition", endPosition);
    v("canMirror", canMirror);
    v("avoidIntersections", avoidIntersections);
  }
};
