/*
 * Builds a centre line of the piste from downward ray casts. Look starts at the rider and steps
 * ahead; at each step Across scans sideways for ground and returns the middle of the strip it
 * finds, which sets the direction of the next step. CentreAt and HeadingAt only read the stored
 * points, so Look has to run first for the current position.
 */
#include "game/bot/piste_sight.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"

namespace {
constexpr float kDeg = 57.29578f;

// Drops the height and scales to length 1; a vector with almost no horizontal length becomes +z,
// which avoids a division by zero.
eng::Vector3 Flat(eng::Vector3 v) {
  v.y = 0;
  const float l = std::sqrt(v.x * v.x + v.z * v.z);
  return l > 1e-4f ? v / l : eng::Vector3(0, 0, 1);
}
}  // namespace

// With the defaults the ray starts 100 m above p and ends 150 m below it. On a miss y keeps its
// old value.
bool PisteSight::GroundAt(const eng::Vector3& p, int mask, float& y, float from, float below) {
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(p + eng::Vector3(0, from, 0), eng::Vector3(0, -1, 0), hit, from + below, mask))
    return false;
  y = hit.point.y;
  return true;
}

// Writes to out only on success, so the caller fills in its own fallback after a miss.
bool PisteSight::Across(const eng::Vector3& guess, const eng::Vector3& right, int mask, Point& out) const {
  float y = 0;
  auto at = [&](float s, float& gy) { return GroundAt(guess + right * s, mask, gy); };
  // The run of ground nearest the guess; its middle is the middle of the piste.
  float first = 0;
  bool found = false;
  // Tries 0, 1, -1, 2, -2 and so on up to 16 m, so the nearest ground wins and a tie goes to the
  // right.
  for (int off = 0; off <= static_cast<int>(kHalfScan) && !found; ++off)
    for (int sign : {1, -1}) {
      if (off == 0 && sign < 0) continue;
      if (at(static_cast<float>(off * sign), y)) {
        first = static_cast<float>(off * sign);
        found = true;
        break;
      }
    }
  if (!found) return false;
  float lo = first, hi = first, tmp = 0;
  while (lo > first - 2 * kHalfScan && at(lo - 1, tmp)) lo -= 1;
  while (hi < first + 2 * kHalfScan && at(hi + 1, tmp)) hi += 1;
  // Each edge to a quarter of a metre.
  float loOut = lo - 1, hiOut = hi + 1;
  // lo stays on ground and loOut off it: for an edge between 5 and 6 m, 5.5 is tried, then 5.25 or
  // 5.75.
  for (int i = 0; i < 2; ++i) {
    const float m = 0.5f * (lo + loOut);
    (at(m, tmp) ? lo : loOut) = m;
    const float n = 0.5f * (hi + hiOut);
    (at(n, tmp) ? hi : hiOut) = n;
  }
  const float mid = 0.5f * (lo + hi);
  out.centre = guess + right * mid;
  // y still holds the height of the first hit, the fallback if the middle itself has no ground.
  if (!GroundAt(out.centre, mask, out.ground)) out.ground = y;
  out.centre.y = out.ground;
  out.seen = true;
  return true;
}

void PisteSight::Look(const eng::Vector3& pos, float yawDeg, int mask) {
  const float r = yawDeg / kDeg;
  eng::Vector3 dir(std::sin(r), 0, std::cos(r));
  Point& p0 = points_[0];
  p0 = Point{};
  p0.centre = pos;
  p0.ground = pos.y;
  offset_ = 0;
  const eng::Vector3 right0(dir.z, 0, -dir.x);
  if (Across(pos, right0, mask, p0)) {
    const eng::Vector3 d = pos - p0.centre;
    // Projects onto the right vector: ground from -3 to 7 m has its middle at 2, so the offset is
    // -2, left of centre.
    offset_ = d.x * right0.x + d.z * right0.z;
  } else {
    p0.centre = pos;
  }
  seenAhead_ = 1e6f;
  float lastY = p0.seen ? p0.ground : pos.y;
  for (int i = 1; i <= kPoints; ++i) {
    const Point& prev = points_[i - 1];
    eng::Vector3 guess = prev.centre + dir * kStep;
    guess.y = lastY;
    const eng::Vector3 right(dir.z, 0, -dir.x);
    Point& p = points_[i];
    p = Point{};
    if (Across(guess, right, mask, p)) {
      lastY = p.ground;
      // The direction follows the centre line, not a single noisy step.
      const eng::Vector3 back = i >= 2 ? points_[i - 2].centre : prev.centre;
      // Adds the directions of the last step and of the last two together; at i = 1 both are the
      // same. After a miss dir stays as it was, so the walk goes straight on and can find ground
      // beyond a gap.
      dir = Flat(Flat(p.centre - prev.centre) + Flat(p.centre - back));
    } else {
      p.centre = guess;
      p.ground = lastY;
      // Only the first miss is kept, as the distance of the point before it: a miss at point 5
      // gives 12 m.
      if (seenAhead_ > 1e5f) seenAhead_ = static_cast<float>(i - 1) * kStep;
    }
  }
}

eng::Vector3 PisteSight::CentreAt(float ahead) const {
  const float f = std::clamp(ahead / kStep, 0.0f, static_cast<float>(kPoints));
  // Keeps i + 1 inside the array: 36 m gives f = 12, i = 11 and t = 1, the last point itself.
  const int i = std::min(static_cast<int>(f), kPoints - 1);
  const float t = f - static_cast<float>(i);
  return points_[i].centre * (1 - t) + points_[i + 1].centre * t;
}

float PisteSight::HeadingAt(float ahead) const {
  // The heading is taken over a chord: for 2 m ahead it runs from 0, clamped, to 5 m.
  const eng::Vector3 a = CentreAt(std::max(0.0f, ahead - kStep));
  const eng::Vector3 b = CentreAt(ahead + kStep);
  return std::atan2(b.x - a.x, b.z - a.z) * kDeg;
}
