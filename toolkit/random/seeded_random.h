#pragma once
#include <array>
#include <cstdint>

namespace Ovix::MoxaToolkit {

// Deterministic generator for everything that must rebuild from a seed (levels, sections).
//
// Knuth's subtractive generator (TAOCP vol. 2, 3.2.2, ran3 in Numerical Recipes) with the exact
// seeding and output rules of the managed runtimes' seeded generator, so that a seed gives the
// same sequence on every compiler, library and platform:
//   - state: 55 values in [0, 2^31-1) (slots 1..55) and two cursors, inext = 0, inextp = 21;
//   - seeding: mj = 161803398 - |seed| (|INT32_MIN| taken as INT32_MAX); slot 55 = mj; then for
//     i = 1..54, slot (21*i) mod 55 gets mk (starting at 1), mk = mj - mk (+ (2^31-1) if
//     negative), mj = the slot just written; then four passes of
//     slot[i] -= slot[1 + (i+30) mod 55] (+ (2^31-1) if negative) for i = 1..55;
//   - each draw advances both cursors (wrapping 56 → 1), stores
//     slot[inext] - slot[inextp] (2^31-1 becomes 2^31-2; negative + (2^31-1)) and returns it.
// All arithmetic is 32-bit two's complement wrap-around, written with unsigned operations.
// No std::*_distribution is used: their outputs differ between standard libraries.
class SeededRandom {
 public:
  static constexpr int32_t kMax = 2147483647;  // 2^31 - 1, exclusive bound of Next()

  explicit SeededRandom(int32_t seed);

  // [0, 2^31-1).
  int32_t Next();
  // [0, maxValue); 0 when maxValue <= 0 (one draw is still made when maxValue > 0 only).
  int32_t Next(int32_t maxValue);
  // [minValue, maxValue); minValue when the range is empty. Ranges wider than 2^31-1 use two
  // draws, as the runtimes do.
  int32_t Next(int32_t minValue, int32_t maxValue);
  // [0, 1): Next() / (2^31-1).
  double NextDouble();

  // The whole state, for RandomState.
  struct State {
    std::array<int32_t, 56> seedArray{};
    int32_t inext = 0;
    int32_t inextp = 0;
    bool operator==(const State&) const = default;
  };
  const State& state() const { return s_; }
  static SeededRandom FromState(const State& s);

 private:
  SeededRandom() = default;
  double Sample() { return Next() * (1.0 / kMax); }
  double SampleForLargeRange();
  State s_;
};

}  // namespace Ovix::MoxaToolkit
