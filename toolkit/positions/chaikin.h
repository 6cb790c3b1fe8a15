#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/types.h"

namespace Ovix::Positions {

// Chaikin corner cutting: each pass cuts every segment at `ratio` from both ends.
struct Chaikin {
  // Passes beyond this would double the points past any use (2^16 times the input).
  static constexpr int32_t kMaxIterations = 16;

  struct Def {
    float ratio = 0.1f;
    int32_t iterations = 5;
    template <class V>
    void Reflect(V& v) {
      v("ratio", ratio);
      v("iterations", iterations);
    }
  };
  // Keeps both end points. A negative pass count is taken as 0, one above kMaxIterations as
  // kMaxIterations.
  static std::vector<eng::Vector3> Open(const std::vector<eng::Vector3>& input, const Def& def);
  // Repeats its first point at the end. An empty input gives an empty list.
  static std::vector<eng::Vector3> Closed(const std::vector<eng::Vector3>& input, const Def& def);

 private:
  static std::vector<eng::Vector3> Run(const std::vector<eng::Vector3>& input, const Def& def, bool closed);
};

}  // namespace Ovix::Positions
