/*
 * Turns particles and trails into triangles that face the camera, appended to the caller's
 * buffers. Each quad or strip takes the current vertex count as its base before adding, so its
 * indices stay right whatever the buffers already hold.
 */
#include "engine/render/dynamic_geometry.h"

#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

namespace eng {

void AppendParticleQuads(const ParticleSystem& ps, const Vector3& right, const Vector3& up,
                         std::vector<StreamVertex>& vertices, std::vector<uint32_t>& indices) {
  for (const Particle& p : ps.particles()) {
    Vector3 c = ps.WorldPosition(p);
    float h = ps.CurrentSize(p) * 0.5f;
    Color32 col(ps.CurrentColor(p));
    Vector3 r = right * h, u = up * h;
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({c - r - u, {0, 0}, col});
    vertices.push_back({c + r - u, {1, 0}, col});
    vertices.push_back({c + r + u, {1, 1}, col});
    vertices.push_back({c - r + u, {0, 1}, col});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
}

void AppendTrailStrip(const TrailRenderer& trail, const Vector3& cameraPosition, std::vector<StreamVertex>& vertices,
                      std::vector<uint32_t>& indices) {
  const auto& points = trail.points();
  // The head follows the object between laid points: one node past the laid ones.
  Vector3 head = trail.transform().position();
  // A head within 0.0001 of the last laid point is left out, since it would add a segment with no
  // usable direction. A trail that is not emitting ends at its last laid point.
  bool withHead = trail.emitting && (points.empty() || Vec3::SqrMagnitude(points.back().position - head) > 1e-8f);
  size_t count = points.size() + (withHead ? 1 : 0);
  if (count < 2) return;
  auto at = [&](size_t i) { return i < points.size() ? points[i].position : head; };
  uint32_t base = static_cast<uint32_t>(vertices.size());
  for (size_t i = 0; i < count; ++i) {
    Vector3 p = at(i);
    float age = i < points.size() ? trail.AgeFraction(points[i]) : 0.0f;
    // Runs from the previous node to the next, with the two ends using their single neighbour.
    Vector3 tangent = at(i + 1 < count ? i + 1 : i) - at(i > 0 ? i - 1 : i);
    // Being at right angles to both the trail and the line of sight, it turns the ribbon's flat
    // side to the camera.
    Vector3 side = Vec3::Cross(tangent, cameraPosition - p);
    side = Vec3::Normalized(side) * (trail.WidthAt(age) * 0.5f);
    Color32 col(trail.ColorAt(age));
    vertices.push_back({p - side, {age, 0}, col});
    vertices.push_back({p + side, {age, 1}, col});
  }
  for (uint32_t i = 0; i + 1 < count; ++i) {
    uint32_t a = base + i * 2;
    indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
}

}  // namespace eng
