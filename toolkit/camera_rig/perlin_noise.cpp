#include "toolkit/camera_rig/perlin_noise.h"

#include <cmath>

namespace Ovix::MoxaToolkit::CameraRig {

namespace {
// A gradient in [-1, 1] per lattice point, from an integer hash.
float Gradient(int32_t i, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(i & 255) * 0x9E3779B1u ^ seed * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}
}  // namespace

float PerlinNoise1D(float x, uint32_t seed) {
  float fl = std::floor(x);
  auto i = static_cast<int32_t>(fl);
  float f = x - fl;
  float fade = f * f * f * (f * (f * 6 - 15) + 10);  // quintic: no kinks at lattice points
  float a = Gradient(i, seed) * f;
  float b = Gradient(i + 1, seed) * (f - 1);
  return 2.0f * (a + (b - a) * fade);
}

}  // namespace Ovix::MoxaToolkit::CameraRig
