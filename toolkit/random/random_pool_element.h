#pragma once
#include <cstdint>

namespace Ovix::MoxaToolkit {

// One entry of a weighted pool: `weight` is its relative chance (see RandomPoolUtils).
// Concrete pools derive from it and add nothing, so their JSON is {"element", "weight"}.
template <class T>
struct RandomPoolElement {
  T element{};
  int32_t weight = 1;

  template <class V>
  void Reflect(V& v) {
    v("element", element);
    v("weight", weight);
  }
};

}  // namespace Ovix::MoxaToolkit
