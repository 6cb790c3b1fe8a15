#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/random/random_state.h"
#include "toolkit/random/seeded_random.h"

namespace Ovix::MoxaToolkit {

// Draws over a seeded generator. Level content uses only these, so a seed rebuilds a level.
struct RandomExtensions {
  static RandomState Save(const SeededRandom& random);
  // A generator that continues where the saved one was. A state of the wrong size (not made by
  // Save) throws std::invalid_argument.
  static SeededRandom Restore(const RandomState& state);

  static bool Bool(SeededRandom& random) { return random.NextDouble() >= 0.5; }
  // Both bounds included, in either order; n1 == n2 returns it without drawing.
  static int32_t MinMax(SeededRandom& random, int32_t n1, int32_t n2);
  static float MinMax(SeededRandom& random, float min, float max) {
    return static_cast<float>((static_cast<double>(max) - min) * random.NextDouble() + min);
  }
  // MinMax(0, count - 1). Note that a count of 0 gives -1 or 0.
  static int32_t ListIndex(SeededRandom& random, int32_t listCount) { return MinMax(random, 0, listCount - 1); }
  template <class C>
  static int32_t ListIndex(SeededRandom& random, const C& collection) {
    return ListIndex(random, static_cast<int32_t>(collection.size()));
  }
  // Empty lists throw std::out_of_range (nothing is drawn).
  template <class T>
  static T& ListElem(SeededRandom& random, std::vector<T>& list) {
    RequireElements(list.size(), "ListElem");
    return list[static_cast<size_t>(ListIndex(random, list))];
  }
  template <class T>
  static const T& ListElem(SeededRandom& random, const std::vector<T>& list) {
    RequireElements(list.size(), "ListElem");
    return list[static_cast<size_t>(ListIndex(random, list))];
  }
  // Removes the drawn element from the list and returns it.
  template <class T>
  static T TakeListElem(SeededRandom& random, std::vector<T>& list) {
    RequireElements(list.size(), "TakeListElem");
    const auto i = static_cast<size_t>(ListIndex(random, list));
    T out = std::move(list[i]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return out;
  }
  // Fisher–Yates from the end, one Next(n) per position.
  template <class T>
  static void Shuffle(SeededRandom& random, std::vector<T>& list) {
    auto n = static_cast<int32_t>(list.size());
    while (n > 1) {
      const auto k = static_cast<size_t>(random.Next(n));
      T value = std::move(list[k]);
      --n;
      list[k] = std::move(list[static_cast<size_t>(n)]);
      list[static_cast<size_t>(n)] = std::move(value);
    }
  }

 private:
  static void RequireElements(size_t count, const char* what) {
    if (count == 0) throw std::out_of_range(std::string(what) + " on an empty list");
  }
};

}  // namespace Ovix::MoxaToolkit
