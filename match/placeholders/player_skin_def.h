#pragma once
#include "engine/serial/asset.h"

// Placeholder: the definition of a rider skin (one template per team in the real one).
class PlayerSkinDef : public eng::Asset {
 public:
  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
  }
};
