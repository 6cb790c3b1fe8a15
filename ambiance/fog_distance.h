#pragma once
#include "engine/serial/asset.h"

namespace Ambiance {

// Linear fog distances of a theme.
class FogDistance : public eng::Asset {
 public:
  float start = 240.0f;
  float end = 500.0f;

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("start", start);
    v("end", end);
  }
};

}  // namespace Ambiance
