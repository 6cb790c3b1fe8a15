/*
 * Saves a seeded generator to bytes, restores it, and draws integers between two inclusive bounds.
 * Save and Restore must agree on the word order: slots first, then inext, then inextp.
 */
#include "toolkit/random/random_extensions.h"

#include <algorithm>

namespace Ovix::MoxaToolkit {

namespace {
// 56 slots and 2 cursors, so a saved state takes 58 * 4 = 232 bytes.
constexpr size_t kWords = 56 + 2;

// Writes the low byte first on any host: 258 becomes 2, 1, 0, 0.
void PutWord(std::vector<uint8_t>& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int b = 0; b < 4; ++b) out.push_back(static_cast<uint8_t>(u >> (8 * b)));
}
int32_t GetWord(const std::vector<uint8_t>& in, size_t word) {
  uint32_t u = 0;
  for (int b = 0; b < 4; ++b) u |= static_cast<uint32_t>(in[word * 4 + static_cast<size_t>(b)]) << (8 * b);
  return static_cast<int32_t>(u);
}
}  // namespace

RandomState RandomExtensions::Save(const SeededRandom& random) {
  RandomState st;
  st.State.reserve(kWords * 4);
  for (int32_t v : random.state().seedArray) PutWord(st.State, v);
  PutWord(st.State, random.state().inext);
  PutWord(st.State, random.state().inextp);
  return st;
}

SeededRandom RandomExtensions::Restore(const RandomState& state) {
  // Checked before any read, since GetWord does not test its bounds.
  if (state.State.size() != kWords * 4)
    throw std::invalid_argument("RandomState holds " + std::to_string(state.State.size()) + " bytes, expected " +
                                std::to_string(kWords * 4));
  SeededRandom::State s;
  for (size_t i = 0; i < 56; ++i) s.seedArray[i] = GetWord(state.State, i);
  s.inext = GetWord(state.State, 56);
  s.inextp = GetWord(state.State, 57);
  // Cursors outside 0..55 would index outside the slots.
  if (s.inext < 0 || s.inext > 55 || s.inextp < 0 || s.inextp > 55)
    throw std::invalid_argument("RandomState cursors out of range");
  return SeededRandom::FromState(s);
}

int32_t RandomExtensions::MinMax(SeededRandom& random, int32_t n1, int32_t n2) {
  if (n1 == n2) return n1;
  // 64-bit bounds keep hi - lo + 1 from overflowing. For 5 and 3, lo is 3 and the width 3, so a
  // draw of 7 gives 3 + 7 % 3 = 4.
  const int64_t lo = std::min(n1, n2);
  const int64_t hi = std::max(n1, n2);
  return static_cast<int32_t>(lo + random.Next() % (hi - lo + 1));
}

}  // namespace Ovix::MoxaToolkit
