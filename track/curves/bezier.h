#pragma once
#include <vector>

#include "engine/math/types.h"

// Cubic Bezier arithmetic for the piste centre lines: evaluation, arc-length sampling and
// lookup at a fraction of the arc length.
class Bezier {
 public:
  // The four control points of one cubic curve. The inner two are absolute positions, not
  // offsets from the end points.
  struct BezierCurve {
    eng::Vector3 start{0.0f};
    eng::Vector3 startTangeant{0.0f};
    eng::Vector3 endTangeant{0.0f};
    eng::Vector3 end{0.0f};

    BezierCurve() = default;
    BezierCurve(const eng::Vector3& start, const eng::Vector3& startTangeant, const eng::Vector3& endTangeant,
                const eng::Vector3& end)
        : start(start), startTangeant(startTangeant), endTangeant(endTangeant), end(end) {}
    bool operator==(const BezierCurve&) const = default;
  };

  // One arc-length sample.
  struct BezierControlPoint {
    eng::Vector3 point{0.0f};
    float t = 0.0f;
    float distFromStart = 0.0f;  // polyline length from the first sample (sum of chords)
  };

  // The arc-length table of one curve, samples in increasing t.
  struct BezierCurvePointsDef {
    std::vector<BezierControlPoint> points;
    float totalLength = 0.0f;
    BezierCurve linkedCurve;
  };

  // Point at parameter t; t is not clamped.
  static eng::Vector3 CalculateCubicBezierPoint(float t, const BezierCurve& curve);

  // numberOfPoints samples at evenly spaced t, ends included. Counts of 1 or less are raised
  // to 2 with a warning.
  static BezierCurvePointsDef GenerateBezierPoints(int numberOfPoints, const BezierCurve& curve);

  // Point at fraction t of the sampled arc length, interpolating t between the samples that
  // bracket it. Zero vector for an empty table or a curve of zero length.
  static eng::Vector3 CalculateBezierConstantSpeedPoint(float t, const BezierCurvePointsDef& pointsDef);
};
