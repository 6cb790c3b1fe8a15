#pragma once
// Helpers shared by the physics system's source files.
#include <algorithm>
#include <cmath>
#include <vector>

namespace eng::detail {

// Bullet multiplies the frictions of the two sides; sqrt(0.6) on every object gives each pair
// the 0.6 of a default physics material.
constexpr float kFriction = 0.7745967f;

// Bullet damps as v *= (1 - d)^dt; the engine's drag is v *= 1 / (1 + drag * dt) per step.
inline float BulletDamping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
  auto it = std::find(v.begin(), v.end(), x);
  if (it != v.end()) v.erase(it);
}

}  // namespace eng::detail
