#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "engine/math/color.h"
#include "toolkit/positions/positions_def.h"

// Aids for whoever sets shapes up: what a shape gives, forcing it to compute, refreshing it.
namespace Ovix::Positions {

// The first displayMax positions of `source` in world space, coloured from red (first) to blue
// (last), for a debug view to draw.
class PositionsDisplay : public eng::Behaviour {
 public:
  eng::ObjectRef<PositionsDef> source;
  int32_t displayMax = 100;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("source", source);
    v("displayMax", displayMax);
  }
  std::vector<std::pair<eng::Vector3, eng::Color>> Points();
};

// Resets the source's cache and asks for its first forceCount positions, warning about each
// that fails.
class PositionsForceCount : public eng::Behaviour {
 public:
  eng::ObjectRef<PositionsDef> source;
  int32_t forceCount = 10;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("source", source);
    v("forceCount", forceCount);
  }
  // What an edit of the component runs.
  void OnValidate();
};

// Refreshes a shape's cache from startIndexToReset every `cooldown` seconds.
class ResetPositionsTimer : public eng::Behaviour {
 public:
  float nextUpdateTime = 0.0f;
  float cooldown = 0.1f;
  int32_t startIndexToReset = 0;
  eng::ObjectRef<PositionsDef> cachedPositions;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("cooldown", cooldown);
    v("startIndexToReset", startIndexToReset);
    v("cachedPositions", cachedPositions);
  }
  void Update() override;
};

}  // namespace Ovix::Positions
