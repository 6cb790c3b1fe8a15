/*
 * Records where a moving object has been and answers questions about the age and extent of that
 * path. While enabled, the component is listed in the world's RenderScene. Each LateUpdate first
 * removes expired points from the front of the list, then may append the current position at the
 * back, which keeps the list ordered by age.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/math/vector3.h"
#include "engine/render/render_scene.h"

namespace eng {

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  RenderScene::Add(world()->Service<RenderScene>().trailRenderers, this);
  // Coming back from a pool or a teleport must not draw a ribbon across the gap.
  points_.clear();
}

void TrailRenderer::OnDisable() {
  Renderer::OnDisable();
  RenderScene::Remove(world()->Service<RenderScene>().trailRenderers, this);
}

void TrailRenderer::AddPosition(const Vector3& p) { points_.push_back(Point{p, Time::timeAsDouble()}); }

float TrailRenderer::AgeFraction(const Point& p) const {
  // Avoids dividing by zero and treats each point as fully aged.
  if (time <= 0) return 1.0f;
  return std::clamp(static_cast<float>((Time::timeAsDouble() - p.time) / time), 0.0f, 1.0f);
}

void TrailRenderer::DropOld(double now) {
  // Stops at the first point young enough to keep, which relies on oldest-first order. The strict
  // comparison keeps a point exactly `time` old.
  size_t n = 0;
  while (n < points_.size() && now - points_[n].time > static_cast<double>(time)) ++n;
  points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(n));
}

void TrailRenderer::LateUpdate() {
  double now = Time::timeAsDouble();
  DropOld(now);
  // Checked after dropping, so a trail that has stopped emitting still runs out.
  if (!emitting) return;
  Vector3 here = transform().position();
  if (points_.empty() || Vec3::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back(Point{here, now});
}

Bounds TrailRenderer::bounds() const {
  if (points_.empty()) return Bounds(transform().position(), Vector3(0.0f));
  Bounds b(points_.front().position, Vector3(0.0f));
  for (const auto& p : points_) b.Encapsulate(p.position);
  // The object may have moved on since the last point was laid.
  b.Encapsulate(transform().position());
  b.Expand(std::max(startWidth, endWidth));
  return b;
}

}  // namespace eng
