/*
 * Turns the curves of placed sections into one polyline measured on the ground plane, then answers
 * queries for distance, point and direction along it. Build passes curve samples through Append,
 * which grows points_ and along_ together and keeps the lengths rising; the queries rely on both.
 * Heights stay in the points but do not count towards a length. The heading range works apart from
 * the polyline, reading the curve tangents directly.
 */
#include "track/level_builder/piste_centre_line.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "track/curves/bezier.h"
#include "track/curves/trajectory.h"

namespace {

constexpr float kSampleSpacing = 1.0f;
// A cursor that finds the rider farther than this from the line has lost it (a teleport, a
// replay from the start): the whole line is searched instead.
constexpr float kLocalReach = 20.0f;
constexpr float kRadToDeg = 57.29577951308232f;

eng::Vector2 Flat(const eng::Vector3& v) { return {v.x, v.z}; }

// Derivative of the cubic, not normalised; it is zero at an end whose control point coincides with
// it.
eng::Vector3 Tangent(const Bezier::BezierCurve& c, float t) {
  const float u = 1.0f - t;
  return 3.0f * u * u * (c.startTangeant - c.start) + 6.0f * u * t * (c.endTangeant - c.startTangeant) +
         3.0f * t * t * (c.end - c.endTangeant);
}

}  // namespace

void PisteCentreLine::Clear() {
  points_.clear();
  along_.clear();
  sectionStart_.clear();
}

void PisteCentreLine::Append(const eng::Vector3& q) {
  if (points_.empty()) {
    points_.push_back(q);
    along_.push_back(0.0f);
    return;
  }
  const eng::Vector2 step = Flat(q) - Flat(points_.back());
  const float len = glm::length(step);
  // Drops repeated points, such as the end of one curve and the start of the next, which would
  // make segments without a direction for the fold-back test.
  if (len < 0.01f) return;
  // Grounds overlap a little where they join: a sample behind the line's end would fold it back
  // on itself and count the overlap twice.
  if (points_.size() >= 2) {
    const eng::Vector2 last = Flat(points_.back()) - Flat(points_[points_.size() - 2]);
    if (glm::dot(step, last) <= 0.0f) return;
  }
  points_.push_back(q);
  along_.push_back(along_.back() + len);
}

void PisteCentreLine::Build(const std::vector<eng::ObjectRef<::Section>>& sections) {
  Clear();
  for (const auto& ref : sections) {
    // Recorded even for a null section, so entry i still belongs to section i. The value is the
    // length so far, so a gap before the section's first ground counts towards that section.
    sectionStart_.push_back(Length());
    const ::Section* s = ref.get();
    if (!s) continue;
    for (const auto& g : s->grounds) {
      const Trajectory* t = g.get();
      if (!t) continue;
      for (int i = 0; i < t->GetCurvesCount(); ++i) {
        const Bezier::BezierCurve c = t->GetCurveIndex(i);
        const float chord = glm::length(Flat(c.end) - Flat(c.start));
        // A chord of 4.3 gives 5 + 1 = 6 samples, hence 5 steps of at most a metre of chord. The
        // minimum of 2 keeps n - 1 from being zero when both ends coincide horizontally.
        const int n = std::max(2, static_cast<int>(std::ceil(chord / kSampleSpacing)) + 1);
        for (int k = 0; k < n; ++k)
          Append(Bezier::CalculateCubicBezierPoint(static_cast<float>(k) / static_cast<float>(n - 1), c));
      }
    }
  }
}

float PisteCentreLine::SegmentDistance2(size_t i, const eng::Vector3& p, float& along) const {
  const eng::Vector2 a = Flat(points_[i]), b = Flat(points_[i + 1]), q = Flat(p);
  const eng::Vector2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // Clamping keeps the nearest point on the segment: from (0, 0) to (10, 0) with q at (12, 3), t
  // is 1.2 cut to 1, and the squared distance is 4 + 9 = 13.
  const float t = len2 > 0.0f ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  along = along_[i] + t * (along_[i + 1] - along_[i]);
  const eng::Vector2 d = a + ab * t - q;
  return glm::dot(d, d);
}

float PisteCentreLine::DistanceAlong(const eng::Vector3& p, int32_t& hint) const {
  if (empty()) return 0.0f;
  const size_t segments = points_.size() - 1;
  float along = 0.0f, alongAt = 0.0f;
  // The hint belongs to the caller, one per tracked object; a negative or outdated index goes
  // straight to the full search, and the segment found is written back for the next call.
  if (hint >= 0 && static_cast<size_t>(hint) < segments) {
    // Walk from the cursor to the nearest segment; looking a few segments ahead steps over the
    // small bumps in distance where grounds join.
    size_t i = static_cast<size_t>(hint);
    float best = SegmentDistance2(i, p, along);
    for (int dir : {1, -1}) {
      bool moved = true;
      while (moved) {
        moved = false;
        for (int k = 1; k <= 3; ++k) {
          const int64_t j = static_cast<int64_t>(i) + dir * k;
          if (j < 0 || static_cast<size_t>(j) >= segments) break;
          const float d = SegmentDistance2(static_cast<size_t>(j), p, alongAt);
          // Only a strictly nearer segment moves the cursor, so best falls with each move and the
          // walk must end.
          if (d < best) {
            best = d;
            along = alongAt;
            i = static_cast<size_t>(j);
            moved = true;
            break;
          }
        }
      }
    }
    if (best <= kLocalReach * kLocalReach) {
      hint = static_cast<int32_t>(i);
      return along;
    }
  }
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i < segments; ++i) {
    const float d = SegmentDistance2(i, p, alongAt);
    if (d < best) {
      best = d;
      along = alongAt;
      hint = static_cast<int32_t>(i);
    }
  }
  return along;
}

eng::Vector3 PisteCentreLine::PointAt(float distance) const {
  if (points_.empty()) return eng::Vector3(0);
  if (distance <= 0.0f) return points_.front();
  if (distance >= along_.back()) return points_.back();
  // With along_ at 0, 1, 2.5 and a distance of 1.7, upper_bound finds entry 2, so i is 1 and t is
  // 0.7 / 1.5, about 0.47. The early returns above keep i + 1 within the line.
  const size_t i = static_cast<size_t>(std::upper_bound(along_.begin(), along_.end(), distance) - along_.begin()) - 1;
  const float span = along_[i + 1] - along_[i];
  const float t = span > 0.0f ? (distance - along_[i]) / span : 0.0f;
  return points_[i] + (points_[i + 1] - points_[i]) * t;
}

eng::Vector3 PisteCentreLine::DirectionAt(float distance) const {
  // Over a few metres, so the kinks between samples and grounds do not show.
  const eng::Vector3 d = PointAt(distance + 2.0f) - PointAt(distance - 2.0f);
  const eng::Vector3 flat(d.x, 0.0f, d.z);
  const float len = glm::length(flat);
  // An empty line makes both points zero, so the fallback is +Z.
  return len > 1e-4f ? flat / len : eng::Vector3(0, 0, 1);
}

bool PisteHeadingRange(const ::Section& section, float& lowest, float& highest) {
  // The limits start crossed: if no tangent is usable they stay so, and the final comparison
  // returns false.
  lowest = std::numeric_limits<float>::max();
  highest = std::numeric_limits<float>::lowest();
  for (const auto& g : section.grounds) {
    const Trajectory* t = g.get();
    if (!t) continue;
    for (int i = 0; i < t->GetCurvesCount(); ++i) {
      const Bezier::BezierCurve c = t->GetCurveIndex(i);
      for (float u : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        const eng::Vector3 d = Tangent(c, u);
        // A vertical or zero tangent has no heading, and atan2 would still return some angle that
        // widens the range.
        if (d.x * d.x + d.z * d.z < 1e-8f) continue;
        // Passing x before z measures from +Z: (1, 0, 1) gives 45 degrees and (-1, 0, 1) gives
        // -45.
        const float heading = std::atan2(d.x, d.z) * kRadToDeg;
        lowest = std::min(lowest, heading);
        highest = std::max(highest, heading);
      }
    }
  }
  return lowest <= highest;
}
