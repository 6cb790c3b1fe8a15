#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/physics/layer_mask.h"
#include "toolkit/random/random_pool_element.h"

// A weighted obstacle template (its root carries an ISectionObstacle).
struct ObstaclPoolElem : Ovix::MoxaToolkit::RandomPoolElement<eng::ObjectRef<eng::GameObject>> {};

// A circular area of ground that receives between minObstacles and maxObstacles obstacles,
// placed by its section on ground no steeper than maxAllowedSlope.
class ZoneObstacle : public eng::Behaviour {
 public:
  float radius = 5.0f;
  std::vector<ObstaclPoolElem> obstaclePool;
  int32_t minObstacles = 3;
  int32_t maxObstacles = 10;
  float maxAllowedSlope = 25.0f;  // degrees from horizontal
  eng::LayerMask groundLayer{1 << 8};

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("radius", radius);
    v("obstaclePool", obstaclePool);
    v("minObstacles", minObstacles);
    v("maxObstacles", maxObstacles);
    v("maxAllowedSlope", maxAllowedSlope);
    v("groundLayer", groundLayer);
  }
};
