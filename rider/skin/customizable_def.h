#pragma once
#include <cstdint>

#include "engine/core/reflect_refs.h"
#include "engine/serial/asset.h"
#include "engine/ui/sprite.h"

// Base of the definitions of items the player can buy and select (skins). An item is known by
// its asset name.
class CustomizableDef : public eng::Asset {
 public:
  int64_t purchaseCost = 0;  // coins
  bool unlocked = false;     // available from the start
  eng::ObjectRef<eng::Sprite> thumbnail;

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("purchaseCost", purchaseCost);
    v("unlocked", unlocked);
    v("thumbnail", thumbnail);
  }
};
