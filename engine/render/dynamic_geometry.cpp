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
  struct Node {
    Vector3 p;
    float age;
  };
  std::vector<Node> nodes;
  nodes.reserve(trail.points().size() + 1);
  for (const auto& pt : trail.points()) nodes.push_back({pt.position, trail.AgeFraction(pt)});
  // The head follows the object between laid points.
  Vector3 head = trail.transform().position();
  if (trail.emitting && (nodes.empty() || Vec3::SqrMagnitude(nodes.back().p - head) > 1e-8f))
    nodes.push_back({head, 0.0f});
  if (nodes.size() < 2) return;
  uint32_t base = static_cast<uint32_t>(vertices.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    Vector3 prev = nodes[i > 0 ? i - 1 : i].p, next = nodes[i + 1 < nodes.size() ? i + 1 : i].p;
    Vector3 tangent = next - prev;
    Vector3 side = Vec3::Cross(tangent, cameraPosition - nodes[i].p);
    side = Vec3::Normalized(side) * (trail.WidthAt(nodes[i].age) * 0.5f);
    Color32 col(trail.ColorAt(nodes[i].age));
    float u = nodes[i].age;
    vertices.push_back({nodes[i].p - side, {u, 0}, col});
    vertices.push_back({nodes[i].p + side, {u, 1}, col});
  }
  for (uint32_t i = 0; i + 1 < nodes.size(); ++i) {
    uint32_t a = base + i * 2;
    indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
}

}  // namespace eng
