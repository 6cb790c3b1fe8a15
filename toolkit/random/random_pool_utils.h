#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "toolkit/random/seeded_random.h"

namespace Ovix::MoxaToolkit {

// Weighted draws over pools of RandomPoolElement<T> (or of pointers to them; null entries are
// skipped).
//
// r is drawn uniformly in [0, total] (total = sum of the stored weights) and the first entry with
// a positive weight whose running sum reaches r wins. r = 0 also selects the first positive
// entry, so it wins with probability (w1 + 1) / (total + 1) and entry i with wi / (total + 1).
struct RandomPoolUtils {
  template <class X>
  struct Unwrap {
    using type = X;
  };
  template <class X>
  struct Unwrap<X*> {
    using type = X;
  };
  template <class X>
  struct Unwrap<std::unique_ptr<X>> {
    using type = X;
  };

  template <class Pool>
  using ElementOf = std::remove_const_t<typename Unwrap<typename Pool::value_type>::type>;

  template <class Pool>
  static auto DrawRawElementFromPool(SeededRandom& random, const Pool& pool) -> const ElementOf<Pool>* {
    int64_t total = 0;
    for (const auto& e : pool)
      if (const auto* p = Entry(e)) total += p->weight;
    // A negative sum (content error) has no valid range: the first positive entry wins.
    const int64_t bound = total < 0 ? 0 : std::min<int64_t>(total, std::numeric_limits<int32_t>::max() - 1);
    const int64_t r = random.Next(0, static_cast<int32_t>(bound + 1));
    int64_t running = 0;
    for (const auto& e : pool) {
      const auto* p = Entry(e);
      if (!p || p->weight <= 0) continue;
      running += p->weight;
      if (running >= r) return p;
    }
    return nullptr;
  }

  // The drawn entry's element, or the empty value (0, null) when no entry qualifies.
  template <class Pool>
  static auto DrawElementFromPool(SeededRandom& random, const Pool& pool) {
    using E = ElementOf<Pool>;
    const E* p = DrawRawElementFromPool(random, pool);
    return p ? p->element : decltype(p->element){};
  }

 private:
  template <class E>
  static const E* Entry(const E& e) {
    return &e;
  }
  template <class E>
  static const E* Entry(E* e) {
    return e;
  }
  template <class E>
  static const E* Entry(const std::unique_ptr<E>& e) {
    return e.get();
  }
};

}  // namespace Ovix::MoxaToolkit
