#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/vector3.h"

namespace eng {

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  // Coming back from a pool or a teleport must not draw a ribbon across the gap.
  points_.clear();
}

void TrailRenderer::AddPosition(const Vector3& p) { points_.push_back(Point{p, Time::timeAsDouble()}); }

float TrailRenderer::AgeFraction(const Point& p) const {
  if (time <= 0) return 1.0f;
  return std::clamp(static_cast<float>((Time::timeAsDouble() - p.time) / time), 0.0f, 1.0f);
}

void TrailRenderer::DropOld(double now) {
  while (!points_.empty() && now - points_.front().time > static_cast<double>(time)) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
  double now = Time::timeAsDouble();
  DropOld(now);
  if (!emitting) return;
  Vector3 here = transform().position();
  if (points_.empty() || Vec3::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back(Point{here, now});
}

Bounds TrailRenderer::bounds() const {
  if (points_.empty()) return Bounds(transform().position(), Vector3(0.0f));
  Bounds b(points_.front().position, Vector3(0.0f));
  for (const auto& p : points_) b.Encapsulate(p.position);
  b.Encapsulate(transform().position());
  b.Expand(std::max(startWidth, endWidth));
  return b;
}

}  // namespace eng
