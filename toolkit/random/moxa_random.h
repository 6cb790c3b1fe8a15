#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/types.h"
#include "toolkit/random/seeded_random.h"

namespace Ovix::MoxaToolkit {

// Draws over the world's global generator: decor and other randomness that need not rebuild
// from a level seed. The generator is per world, seeded from WorldConfig::seed (the --seed
// option) or, when that is 0, from the platform's entropy source.
struct MoxaRandom {
  // The engine's value in [0, 1], both ends included.
  static float Value();
  static bool Bool() { return Value() >= 0.5f; }
  // Both ends included.
  static int32_t MinMax(int32_t minInclusive, int32_t maxInclusive);
  // Both ends included.
  static float MinMax(float min, float max) { return min + (max - min) * Value(); }
  static float MinMax(const eng::Vector2& range) { return MinMax(range.x, range.y); }
  // [0, count); 0 when count <= 0.
  static int32_t ListIndex(int32_t listCount) { return Range(0, listCount); }
  template <class C>
  static int32_t ListIndex(const C& collection) {
    return ListIndex(static_cast<int32_t>(collection.size()));
  }
  template <class T>
  static T& ListElem(std::vector<T>& list) {
    Require(list.size(), "ListElem");
    return list[static_cast<size_t>(ListIndex(list))];
  }
  template <class T>
  static const T& ListElem(const std::vector<T>& list) {
    Require(list.size(), "ListElem");
    return list[static_cast<size_t>(ListIndex(list))];
  }
  template <class T>
  static T TakeListElem(std::vector<T>& list) {
    Require(list.size(), "TakeListElem");
    const auto i = static_cast<size_t>(ListIndex(list));
    T out = std::move(list[i]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return out;
  }
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    auto n = static_cast<int32_t>(list.size());
    while (n > 1) {
      const auto k = static_cast<size_t>(Range(0, n));
      T value = std::move(list[k]);
      --n;
      list[k] = std::move(list[static_cast<size_t>(n)]);
      list[static_cast<size_t>(n)] = std::move(value);
    }
  }

  // The engine's integer range: [min, max), min when empty.
  static int32_t Range(int32_t min, int32_t maxExclusive);
  // The current world's global generator.
  static SeededRandom& Generator();

 private:
  static void Require(size_t count, const char* what) {
    if (count == 0) throw std::out_of_range(std::string(what) + " on an empty list");
  }
};

}  // namespace Ovix::MoxaToolkit
