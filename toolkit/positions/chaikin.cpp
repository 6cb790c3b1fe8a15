/*
 * Smooths a polyline by repeated corner cutting: Open and Closed both go through Run, which builds
 * a new point list from the previous one on each pass.
 */
#include "toolkit/positions/chaikin.h"

#include <algorithm>

namespace Ovix::Positions {

std::vector<eng::Vector3> Chaikin::Open(const std::vector<eng::Vector3>& input, const Def& def) {
  return Run(input, def, false);
}

std::vector<eng::Vector3> Chaikin::Closed(const std::vector<eng::Vector3>& input, const Def& def) {
  return Run(input, def, true);
}

std::vector<eng::Vector3> Chaikin::Run(const std::vector<eng::Vector3>& input, const Def& def, bool closed) {
  if (input.size() <= 1) return input;
  // A ratio above 0.5 is mirrored: cutting at 0.7 yields the same two points as 0.3, in swapped
  // order. The clamp catches what is still negative, such as 1 - 1.2.
  float r = def.ratio > 0.5f ? 1.0f - def.ratio : def.ratio;
  r = std::clamp(r, 0.0f, 1.0f);
  const int32_t passes = std::clamp(def.iterations, 0, kMaxIterations);
  std::vector<eng::Vector3> p = input, next;
  for (int32_t it = 0; it < passes; ++it) {
    const size_t n = p.size();
    const size_t segments = n + (closed ? 1 : 0) - 1;
    next.clear();
    next.reserve(segments * 2 + 1);
    for (size_t i = 0; i < segments; ++i) {
      const eng::Vector3 a = p[i], b = p[(i + 1) % n];
      // An open line keeps its exact ends: 3 points make 2 segments and 4 points.
      next.push_back(!closed && i == 0 ? a : a + (b - a) * r);
      next.push_back(!closed && i == segments - 1 ? b : b + (a - b) * r);
    }
    if (closed) next.push_back(next.front());
    p.swap(next);
  }
  return p;
}

}  // namespace Ovix::Positions
