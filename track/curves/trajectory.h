#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "defs/core_behaviour.h"
#include "engine/core/object.h"
#include "track/curves/bezier.h"
#include "track/curves/trajectory_point.h"

// A piste centre line: a chain of cubic Bezier curves in the local Y-Z plane of its object.
// Curve i runs from joint i to joint i + 1.
class Trajectory : public CoreBehaviour {
 public:
  // Samples of the arc-length table.
  static constexpr int32_t controlPointCount = 20;

  std::vector<TrajectoryPoint> points;
  // Joint selected by the authoring operations.
  int32_t editingPointIdx = 0;

  void Start() override;

  int GetCurvesCount() const { return static_cast<int>(points.size()) - 1; }
  // Curve i in world space. Throws std::out_of_range("Invalid curve index") outside
  // 0..GetCurvesCount() - 1.
  Bezier::BezierCurve GetCurveIndex(int i) const;
  // Joint i as stored (local space). Throws std::out_of_range for an index outside the joints.
  const TrajectoryPoint& GetMainPointForCurveIndex(int i) const;

  // Rebuilds the arc-length table, of curve 0 only.
  void RegenerateControlPoints();
  // World point at fraction t of the arc length of curve 0, as sampled by the last
  // RegenerateControlPoints (built on first use).
  eng::Vector3 GetConstantSpeedPositionAtTime(float t);

  // Authoring operations, for the level-design tools; the running game never calls them and
  // they leave the arc-length table alone. A bad selection or an empty trajectory is logged
  // as an error and changes nothing.
  //
  // Transition slope at both ends (GroundDef::transitionAngleConstraint) and tangent
  // continuity at every joint.
  void ApplyConstraints();
  void AddPoint();
  // Inserts a copy of the selected joint after it, 5 units further along local X, and selects it.
  void AddPointSelected();
  // Removes the selected joint and selects the one before; nothing with fewer than 3 joints.
  void RemoveSelectedPoint();
  void MatchTangeantSelected();
  // Chains other (which starts at its own local origin) after the last joint, translated.
  void Append(const Trajectory& other);

  template <class V>
  void Reflect(V& v) {
    CoreBehaviour::Reflect(v);
    v("points", points);
    v("editingPointIdx", editingPointIdx);
  }

 private:
  const Bezier::BezierCurvePointsDef& ControlPoints();
  bool HasSelection(const char* operation) const;
  TrajectoryPoint ConstraintTranstionTangeant(TrajectoryPoint point);
  TrajectoryPoint ConstraintTangeantFlat(TrajectoryPoint point) const;

  std::optional<Bezier::BezierCurvePointsDef> controlPoints;  // cache, not stored
};
