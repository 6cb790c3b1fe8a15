/*
 * A subtractive generator: the seed fills slots 1 to 55, and each draw subtracts one slot from
 * another and stores the result back. The draws share that state, so the number and order of calls
 * decide all later values.
 */
#include "toolkit/random/seeded_random.h"

namespace Ovix::MoxaToolkit {

namespace {
constexpr int32_t kSeed = 161803398;

// 32-bit wrap-around subtraction (the runtimes compute unchecked).
int32_t Sub(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
}  // namespace

SeededRandom::SeededRandom(int32_t seed) {
  auto& a = s_.seedArray;
  // Negating INT32_MIN would overflow, so it maps to kMax. A seed and its negative give the same
  // sequence.
  const int32_t subtraction = seed == INT32_MIN ? kMax : (seed < 0 ? -seed : seed);
  int32_t mj = Sub(kSeed, subtraction);
  a[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so slots 1 to 54 are each filled once: 21, 42, 8 and so on.
    const int ii = (21 * i) % 55;
    a[ii] = mk;
    mk = Sub(mj, mk);
    if (mk < 0) mk = Sub(mk, -kMax);
    mj = a[ii];
  }
  for (int k = 1; k < 5; ++k) {
    for (int i = 1; i < 56; ++i) {
      a[i] = Sub(a[i], a[1 + (i + 30) % 55]);
      if (a[i] < 0) a[i] = Sub(a[i], -kMax);
    }
  }
  s_.inext = 0;
  s_.inextp = 21;
}

SeededRandom SeededRandom::FromState(const State& s) {
  SeededRandom r;
  r.s_ = s;
  return r;
}

int32_t SeededRandom::Next() {
  int32_t i = s_.inext + 1;
  int32_t j = s_.inextp + 1;
  if (i >= 56) i = 1;
  if (j >= 56) j = 1;
  int32_t v = Sub(s_.seedArray[i], s_.seedArray[j]);
  // Keeps results at or below kMax - 1.
  if (v == kMax) --v;
  if (v < 0) v = Sub(v, -kMax);
  s_.seedArray[i] = v;
  s_.inext = i;
  s_.inextp = j;
  return v;
}

int32_t SeededRandom::Next(int32_t maxValue) {
  if (maxValue <= 0) return 0;
  return static_cast<int32_t>(Sample() * maxValue);
}

// One draw gives the size and a second the sign; shifting and dividing bring the result into [0,
// 1).
double SeededRandom::SampleForLargeRange() {
  int32_t result = Next();
  if (Next() % 2 == 0) result = -result;
  double d = result;
  d += kMax - 1;
  d /= 2.0 * kMax - 1;
  return d;
}

int32_t SeededRandom::Next(int32_t minValue, int32_t maxValue) {
  if (minValue >= maxValue) return minValue;
  const int64_t range = static_cast<int64_t>(maxValue) - minValue;
  if (range <= kMax) return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
  return static_cast<int32_t>(static_cast<int64_t>(SampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double SeededRandom::NextDouble() { return Sample(); }

}  // namespace Ovix::MoxaToolkit
