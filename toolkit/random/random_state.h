#pragma once
#include <cstdint>
#include <vector>

namespace Ovix::MoxaToolkit {

// The complete state of a SeededRandom, opaque to its users: 56 slots and the two cursors as
// little-endian 32-bit words (58 × 4 bytes).
struct RandomState {
  std::vector<uint8_t> State;

  template <class V>
  void Reflect(V& v) {
    v("State", State);
  }
};

}  // namespace Ovix::MoxaToolkit
