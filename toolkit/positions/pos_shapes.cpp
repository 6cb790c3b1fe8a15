/*
 * Turns an index into a local position by formula, keeping no state between calls. Lookups enter
 * through PositionsDef::GetLocalPositionIndex, pass the stateless wrapper and end in a
 * GetLocalPositionIndexStateless method here; the circle and the cylinder share one ring search.
 * The random offset instead asks its source through the public lookup, so the source's own cache
 * and re-entry guard apply.
 */
#include "toolkit/positions/pos_shapes.h"

#include <cmath>

#include "toolkit/random/moxa_random.h"

namespace Ovix::Positions {

namespace {
constexpr float kDeg2Rad = static_cast<float>(M_PI / 180.0);

int64_t Total(const std::vector<int32_t>& counts) {
  int64_t t = 0;
  for (int32_t c : counts)
    if (c > 0) t += c;
  return t;
}
}  // namespace

// Walks the rings while `start` holds the first index of the current one. With the default counts,
// index 3 falls in ring 1 (indices 1 to 5) as its third place, so the angle is 2 * 72 = 144
// degrees. On false, `ring` and `angleDeg` are left untouched.
bool PosShapeCircleDef::RingOf(int64_t index, int32_t& ring, float& angleDeg) const {
  int64_t start = 0;
  for (size_t i = 0; i < characCirclesCounts.size(); ++i) {
    const int32_t c = characCirclesCounts[i];
    if (c <= 0) continue;  // an empty ring holds nothing (and divides nothing)
    if (index < start + c) {
      ring = static_cast<int32_t>(i);
      angleDeg = static_cast<float>((index - start) * (360 / c));
      return true;
    }
    start += c;
  }
  return false;
}

bool PosShapeCircleDef::GetLocalPositionIndexStateless(int32_t index, eng::Vector3& pos) const {
  int32_t ring = 0;
  float a = 0;
  if (index < 0 || !RingOf(index, ring, a)) return false;
  const float r = minRadius + circlesRadiusInc * static_cast<float>(ring);
  pos = {r * std::cos(a * kDeg2Rad), r * std::sin(a * kDeg2Rad), 0.0f};
  return true;
}

int32_t PosShapeCircleDef::GetMaxCount() const {
  return static_cast<int32_t>(std::min<int64_t>(Total(characCirclesCounts), INT32_MAX));
}

bool PosShapeCylinderDef::GetLocalPositionIndexStateless(int32_t index, eng::Vector3& pos) const {
  const int64_t total = Total(characCirclesCounts);
  if (index < 0 || total == 0) return false;
  // The total is above zero here, so the division is defined. Counts {1, 3} and index 9 give layer
  // 2 and remainder 1, the first place of the second ring.
  const int64_t layer = index / total;
  int32_t ring = 0;
  float a = 0;
  if (!RingOf(index % total, ring, a)) return false;
  a += deltaAnglePerLayer * static_cast<float>(layer);
  const float r = minRadius + circlesRadiusInc * static_cast<float>(ring);
  pos = {r * std::cos(a * kDeg2Rad), r * std::sin(a * kDeg2Rad), zDelta * static_cast<float>(layer)};
  return true;
}

bool PosShapeGridDef::GetLocalPositionIndexStateless(int32_t index, eng::Vector3& pos) const {
  if (index < 0 || yCount <= 0 || xCount <= 0 || index >= GetMaxCount()) return false;
  // Whole division picks the column and the remainder the place in it, so y runs fastest: in a 2
  // by 2 grid index 1 is (0 - 1, 1 - 1).
  pos = eng::Vector3(static_cast<float>(index / yCount) - static_cast<float>(xCount) / 2.0f,
                     static_cast<float>(index % yCount) - static_cast<float>(yCount) / 2.0f, 0.0f) *
        spacing;
  return true;
}

int32_t PosShapeGridDef::GetMaxCount() const {
  if (xCount <= 0 || yCount <= 0) return 0;
  return static_cast<int32_t>(std::min<int64_t>(int64_t{xCount} * yCount, INT32_MAX));
}

bool PosShapeLineBehindDef::GetLocalPositionIndexStateless(int32_t index, eng::Vector3& pos) const {
  if (index < 0 || xCount <= 0) return false;
  const int32_t n = xCount, j = index % n, row = index / n;
  const float odd = static_cast<float>(n % 2);
  // `b` counts places from the left edge; odd j fall left of the centre. Three columns give x = 0,
  // -1, 1 and four give 0.5, -0.5, 1.5, -1.5, times spacing.
  float b;
  if (j % 2 == 1)
    b = static_cast<float>(n / 2) - (1.0f - odd * 0.5f + static_cast<float>(j / 2));
  else
    b = std::fmod(static_cast<float>(n) * 0.5f + static_cast<float>(j / 2), static_cast<float>(n));
  const float x = ((1.0f - odd) * 0.5f + b - static_cast<float>(n) * 0.5f) * spacing;
  pos = {x, -static_cast<float>(row) * spacing, 0.0f};
  return true;
}

bool PosShapeSpiralDef::GetLocalPositionIndexStateless(int32_t index, eng::Vector3& pos) const {
  if (index < 0) return false;
  const float k = static_cast<float>(index), q = circleRatioPerIndex;
  const float angle = (q * k - q * k * circleRatioLostPerIndex) * 2.0f * static_cast<float>(M_PI);
  const float d = distancePerIndex * k + minDistance;
  pos = {d * std::cos(angle), 0.0f, d * std::sin(angle)};
  return true;
}

bool PosShapeRandomCircleDef::GetLocalPositionIndexStateless(int32_t index, eng::Vector3& pos) const {
  if (index < 0) return false;
  const float angle = MoxaToolkit::MoxaRandom::Value() * 2.0f * static_cast<float>(M_PI);
  const float g = distanceGain * static_cast<float>(index);
  // No range to wrap in: the distance stays at its minimum.
  const float d = (minMaxDistance.y != 0.0f ? std::fmod(g, minMaxDistance.y) : 0.0f) + minMaxDistance.x;
  pos = {d * std::cos(angle), 0.0f, d * std::sin(angle)};
  return true;
}

bool PosShapeUpRightDef::GetLocalPositionIndexStateless(int32_t index, eng::Vector3& pos) const {
  if (index < 0) return false;
  // Shell s holds the 2s + 1 indices from s * s on. The loops below correct a rounded square root,
  // in 64 bits because (shell + 1) squared can pass INT32_MAX. Index 7 is shell 2 with o = 3,
  // giving (2, 1).
  auto shell = static_cast<int64_t>(std::sqrt(static_cast<double>(index)));
  while (shell * shell > index) --shell;
  while ((shell + 1) * (shell + 1) <= index) ++shell;
  const int64_t o = index - shell * shell;
  pos = o < shell ? eng::Vector3(static_cast<float>(o), static_cast<float>(shell), 0.0f)
                  : eng::Vector3(static_cast<float>(shell), static_cast<float>(o - shell), 0.0f);
  return true;
}

bool PosModifierRandomOffset::GetLocalPositionIndexInternal(int32_t index, eng::Vector3& pos) {
  pos = eng::Vector3(0);
  PositionsDef* s = source.get();
  if (!s || !s->GetLocalPositionIndex(index, pos)) return false;
  using MoxaToolkit::MoxaRandom;
  const float phi = 2.0f * static_cast<float>(M_PI) * MoxaRandom::Value();
  // A uniform cosine and the cube root of a uniform draw spread the points evenly through the
  // ball's volume; a uniform angle and radius would crowd them at the poles and the centre.
  const float cosTheta = 2.0f * MoxaRandom::Value() - 1.0f;
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float r = std::cbrt(MoxaRandom::Value());
  const eng::Vector3 ball(std::cos(phi) * sinTheta * r, std::sin(phi) * sinTheta * r, cosTheta * r);
  pos += ball * maxRandomOffset;
  return true;
}

int32_t PosModifierRandomOffset::GetMaxCount() const {
  const PositionsDef* s = source.get();
  // A modifier that is its own source would otherwise call itself here without end.
  return s && s != this ? s->GetMaxCount() : 0;
}

}  // namespace Ovix::Positions
