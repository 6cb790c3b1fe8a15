#pragma once
#include <cstdint>

namespace Ovix::MoxaToolkit::CameraRig {

// Smooth 1D gradient noise in about [-1, 1], zero at every integer, repeating every 256 units.
// Deterministic for a seed; no table, no global state.
float PerlinNoise1D(float x, uint32_t seed);

}  // namespace Ovix::MoxaToolkit::CameraRig
