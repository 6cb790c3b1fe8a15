#include "track/curves/bezier.h"

#include <cstddef>

#include "engine/core/debug.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

eng::Vector3 Bezier::CalculateCubicBezierPoint(float t, const BezierCurve& curve) {
  const float u = 1.0f - t;
  const float uu = u * u;
  const float tt = t * t;
  return uu * u * curve.start + 3.0f * uu * t * curve.startTangeant + 3.0f * u * tt * curve.endTangeant +
         tt * t * curve.end;
}

Bezier::BezierCurvePointsDef Bezier::GenerateBezierPoints(int numberOfPoints, const BezierCurve& curve) {
  if (numberOfPoints <= 1) {
    eng::Debug::LogWarning("GenerateBezierPoints should be called with  numberOfPoints > 2");
    numberOfPoints = 2;
  }
  BezierCurvePointsDef def;
  def.points.resize(static_cast<size_t>(numberOfPoints));
  def.linkedCurve = curve;
  // t is accumulated by repeated addition, so the last sample's t may differ from 1 by rounding.
  const float step = 1.0f / static_cast<float>(numberOfPoints - 1);
  float t = 0.0f;
  float length = 0.0f;
  for (size_t k = 0; k < def.points.size(); ++k) {
    const eng::Vector3 p = CalculateCubicBezierPoint(t, curve);
    if (k > 0) length += eng::Vec3::Distance(def.points[k - 1].point, p);
    def.points[k] = BezierControlPoint{p, t, length};
    if (k + 1 < def.points.size()) t += step;
  }
  def.totalLength = length;
  return def;
}

eng::Vector3 Bezier::CalculateBezierConstantSpeedPoint(float t, const BezierCurvePointsDef& pointsDef) {
  const auto& samples = pointsDef.points;
  if (samples.empty()) return eng::Vec3::zero;
  if (t <= 0.0f) return samples.front().point;
  if (t >= 1.0f) return samples.back().point;
  const float target = pointsDef.totalLength * t;
  // A linear walk rather than a binary search: the table is short, and a hand-built table need
  // not be sorted for this to pick the first bracketing sample.
  for (size_t k = 1; k < samples.size(); ++k) {
    const BezierControlPoint& cur = samples[k];
    if (!(cur.distFromStart > target)) continue;
    const BezierControlPoint& prev = samples[k - 1];
    const float span = cur.distFromStart - prev.distFromStart;
    const float f = span == 0.0f ? 0.0f : eng::Mathf::Clamp01((target - prev.distFromStart) / span);
    return CalculateCubicBezierPoint(prev.t + f * (cur.t - prev.t), pointsDef.linkedCurve);
  }
  return eng::Vec3::zero;
}
