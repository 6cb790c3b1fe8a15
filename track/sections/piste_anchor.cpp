/*
 * Walks the trajectory's curves as chains of short straight chords until the wanted distance is
 * used up, then places the object there with its sideways and vertical offsets.
 */
#include "track/sections/piste_anchor.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"

namespace {
constexpr int kSamplesPerCurve = 24;
}

void PisteAnchor::Apply() {
  Trajectory* traj = trajectory.get();
  if (!traj || traj->GetCurvesCount() < 1) return;
  float left = distance < 0.0f ? 0.0f : distance;
  eng::Vector3 at = traj->GetCurveIndex(0).start, dir(0, 0, 1);
  bool found = false;
  for (int c = 0; c < traj->GetCurvesCount() && !found; ++c) {
    const Bezier::BezierCurve curve = traj->GetCurveIndex(c);
    eng::Vector3 prev = Bezier::CalculateCubicBezierPoint(0.0f, curve);
    for (int k = 1; k <= kSamplesPerCurve; ++k) {
      const eng::Vector3 p = Bezier::CalculateCubicBezierPoint(static_cast<float>(k) / kSamplesPerCurve, curve);
      const float step = glm::length(p - prev);
      if (step > 1e-6f) dir = (p - prev) / step;
      // With 5 units left and chords of 3 and 4, the first leaves 2 and the walk ends 2 units into
      // the second.
      if (step >= left) {
        at = prev + dir * left;
        found = true;
        break;
      }
      // at follows the last sample, so a distance beyond the piste ends up at its far end.
      left -= step;
      prev = p;
      at = p;
    }
  }
  // Right of the piste in world space: the trajectory's local +X, mirrored with its section.
  eng::Vector3 right = traj->transform().TransformVector(eng::Vector3(1, 0, 0));
  const float rl = glm::length(right);
  right = rl > 1e-6f ? right / rl : eng::Vector3(1, 0, 0);
  transform().set_position(at + right * lateral + eng::Vector3(0, height, 0));
  if (alignToPiste && glm::length(dir) > 1e-6f) transform().set_rotation(eng::Quat::LookRotation(dir));
}
