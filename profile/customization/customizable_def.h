#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/reflect_refs.h"
#include "engine/serial/asset.h"
#include "engine/ui/sprite.h"

namespace eng {
class SerialReader;
}

// Base of the definitions of items the player can buy and select (skins). An item is known by
// its asset name.
class CustomizableDef : public eng::Asset {
 public:
  // A price is paid as a 32-bit count of coins: anything outside 0..this cannot be paid.
  static constexpr int64_t kMaxPurchaseCost = std::numeric_limits<int32_t>::max();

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

  // False for a negative price or one beyond a coin count: such an item is never sold.
  bool PriceValid() const { return purchaseCost >= 0 && purchaseCost <= kMaxPurchaseCost; }
  // After loading: a price out of range is an error naming the file and field.
  void CheckBounds(eng::SerialReader& r) const;
};
