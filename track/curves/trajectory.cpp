/*
 * Holds a centre line as joints with incoming and outgoing handles, all stored as positions in
 * local space, and turns neighbouring joints into world-space cubic curves. Constant-speed lookup
 * goes through a cached arc-length table of the first curve, built on Start or on first use. The
 * editing and constraint methods change the joints but leave that table alone, so
 * RegenerateControlPoints has to run before lookups follow an edit or a moved transform.
 */
#include "track/curves/trajectory.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

using eng::Vec3;
using eng::Vector3;

void Trajectory::Start() { RegenerateControlPoints(); }

// Curve i runs from joint i to joint i + 1, so four joints give curves 0 to 2.
Bezier::BezierCurve Trajectory::GetCurveIndex(int i) const {
  if (i < 0 || i > static_cast<int>(points.size()) - 2) throw std::out_of_range("Invalid curve index");
  const eng::Transform& t = transform();
  const TrajectoryPoint& a = points[static_cast<size_t>(i)];
  const TrajectoryPoint& b = points[static_cast<size_t>(i) + 1];
  return Bezier::BezierCurve(t.TransformPoint(a.point), t.TransformPoint(a.tangeantOut), t.TransformPoint(b.tangeantIn),
                             t.TransformPoint(b.point));
}

// Accepts one index more than GetCurveIndex, because the last joint ends a curve without starting
// one.
const TrajectoryPoint& Trajectory::GetMainPointForCurveIndex(int i) const {
  if (i < 0 || i >= static_cast<int>(points.size()))
    throw std::out_of_range("Trajectory joint index " + std::to_string(i) + " outside 0.." +
                            std::to_string(static_cast<int>(points.size()) - 1));
  return points[static_cast<size_t>(i)];
}

// Covers curve 0 only, and throws through GetCurveIndex when there are fewer than two joints.
void Trajectory::RegenerateControlPoints() {
  controlPoints = Bezier::GenerateBezierPoints(controlPointCount, GetCurveIndex(0));
}

const Bezier::BezierCurvePointsDef& Trajectory::ControlPoints() {
  if (!controlPoints) RegenerateControlPoints();
  return *controlPoints;
}

Vector3 Trajectory::GetConstantSpeedPositionAtTime(float t) {
  return Bezier::CalculateBezierConstantSpeedPoint(t, ControlPoints());
}

// Puts both handles on one line through the joint, at the pitch set in the core definition, and
// keeps their lengths. At 30 degrees an outgoing handle of length 10 ends 5 below and 8.66 ahead
// of the joint.
TrajectoryPoint Trajectory::ConstraintTranstionTangeant(TrajectoryPoint p) {
  // Handles stay in the joint's Y-Z plane.
  p.tangeantIn.x = p.point.x;
  p.tangeantOut.x = p.point.x;
  // Forward (+Z) pitched down by the angle: positive angles descend while advancing.
  const float a = CoreDef()->groundDef.transitionAngleConstraint * eng::Mathf::Deg2Rad;
  const Vector3 d(0.0f, -std::sin(a), std::cos(a));
  // Measured after the X offsets are removed, so a sideways displacement does not lengthen the
  // handle.
  const float lenIn = Vec3::Distance(p.point, p.tangeantIn);
  const float lenOut = Vec3::Distance(p.point, p.tangeantOut);
  p.tangeantIn = p.point - d * lenIn;
  p.tangeantOut = p.point + d * lenOut;
  return p;
}

// Levels the handles by keeping only their Z. For a joint at (0, 2, 10), a handle at (1, 5, 13)
// becomes (0, 2, 13), so its length can shrink.
TrajectoryPoint Trajectory::ConstraintTangeantFlat(TrajectoryPoint p) const {
  p.tangeantIn = Vector3(p.point.x, p.point.y, p.tangeantIn.z);
  p.tangeantOut = Vector3(p.point.x, p.point.y, p.tangeantOut.z);
  return p;
}

// The end joints are pitched first, because the loop derives each later outgoing handle from the
// incoming one. The first joint stays out of the loop.
void Trajectory::ApplyConstraints() {
  if (points.empty()) {
    eng::Debug::LogError("Trajectory.ApplyConstraints: " + gameObject().name() + " has no joint", this);
    return;
  }
  points.front() = ConstraintTranstionTangeant(points.front());
  if (points.size() >= 2) points.back() = ConstraintTranstionTangeant(points.back());
  // Outgoing handles follow the incoming direction (tangent continuity), keeping their length.
  for (size_t k = 1; k < points.size(); ++k) {
    TrajectoryPoint& p = points[k];
    const Vector3 toJoint = p.point - p.tangeantIn;
    const float inLen = Vec3::Magnitude(toJoint);
    // An incoming handle lying on its joint has no direction; the zero vector then collapses the
    // outgoing handle onto the joint instead of dividing by zero.
    const Vector3 dir = inLen > 0.00001f ? toJoint / inLen : Vec3::zero;
    const float outLen = Vec3::Distance(p.point, p.tangeantOut);
    p.tangeantOut = p.point + dir * outLen;
  }
}

// Logs the error itself, so callers just return on false.
bool Trajectory::HasSelection(const char* operation) const {
  if (editingPointIdx >= 0 && editingPointIdx < static_cast<int>(points.size())) return true;
  eng::Debug::LogError(std::string("Trajectory.") + operation + ": selected joint " + std::to_string(editingPointIdx) +
                           " of " + gameObject().name() + " is not one of its " + std::to_string(points.size()) +
                           " joints",
                       this);
  return false;
}

// Selects the last joint and duplicates it. With no joints the selection becomes -1, which
// HasSelection rejects.
void Trajectory::AddPoint() {
  editingPointIdx = static_cast<int32_t>(points.size()) - 1;
  AddPointSelected();
}

void Trajectory::AddPointSelected() {
  if (!HasSelection("AddPointSelected")) return;
  // Copied by value, since the insert below may move the vector's storage. Handles are positions,
  // not offsets, so they shift along with the joint.
  TrajectoryPoint copy = points[static_cast<size_t>(editingPointIdx)];
  copy.point.x += 5.0f;
  copy.tangeantIn.x += 5.0f;
  copy.tangeantOut.x += 5.0f;
  points.insert(points.begin() + editingPointIdx + 1, copy);
  ++editingPointIdx;
}

void Trajectory::RemoveSelectedPoint() {
  // Two joints are the least that form a curve, so the request is ignored silently below three.
  if (points.size() < 3) return;
  if (!HasSelection("RemoveSelectedPoint")) return;
  points.erase(points.begin() + editingPointIdx);
  // Selects the joint before the removed one. Removing joint 0 leaves -1, and the operations on a
  // selection refuse until another joint is chosen.
  --editingPointIdx;
}

void Trajectory::MatchTangeantSelected() {
  if (!HasSelection("MatchTangeantSelected")) return;
  TrajectoryPoint& p = points[static_cast<size_t>(editingPointIdx)];
  p = ConstraintTranstionTangeant(p);
}

// Chains other onto the end by shifting its joints by this trajectory's last joint, in raw local
// coordinates with neither transform applied. If the last joint is (0, -10, 50), a joint of other
// at (0, -5, 30) lands at (0, -15, 80).
void Trajectory::Append(const Trajectory& other) {
  if (points.empty() || other.points.empty()) {
    eng::Debug::LogError("Trajectory.Append: cannot chain " + other.gameObject().name() + " after " +
                             gameObject().name() + ": both need at least one joint",
                         this);
    return;
  }
  // Copy first: other may be this trajectory.
  const std::vector<TrajectoryPoint> tail = other.points;
  // Held by value because the pushes below change which joint is last.
  const Vector3 e = points.back().point;
  // The first joint of other merges into the last one here and contributes only its outgoing
  // handle, which is why the loop starts at 1.
  points.back().tangeantOut = e + tail.front().tangeantOut;
  points.reserve(points.size() + tail.size() - 1);
  for (size_t k = 1; k < tail.size(); ++k) {
    TrajectoryPoint p = tail[k];
    p.point += e;
    p.tangeantIn += e;
    p.tangeantOut += e;
    points.push_back(p);
  }
}
