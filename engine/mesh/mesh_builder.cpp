/*
 * Gathers vertices and triangles in arrays and copies them into a one-submesh Mesh; corners must
 * be added before the faces that use their indices, since their positions and normals decide
 * whether a face is kept and which way it turns.
 */
#include "engine/mesh/mesh_builder.h"

#include <utility>

#include "engine/math/vector3.h"

namespace eng {

uint32_t MeshBuilder::Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
  positions_.push_back(p);
  normals_.push_back(Vec3::Normalized(n));
  uvs_.push_back(uv);
  return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c) {
  const Vector3& pa = positions_[a];
  Vector3 face = Vec3::Cross(positions_[b] - pa, positions_[c] - pa);
  if (Vec3::SqrMagnitude(face) < 1e-14f) return;  // degenerate: nothing to draw
  Vector3 want = normals_[a] + normals_[b] + normals_[c];
  // Front faces satisfy normal = cross(b - a, c - a) (clockwise seen from the front).
  if (Vec3::Dot(face, want) < 0) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  // Each half is dropped or turned separately, so a quad with two coincident corners still yields
  // one triangle.
  Triangle(a, b, c);
  Triangle(a, c, d);
}

std::unique_ptr<Mesh> MeshBuilder::Build(const std::string& name, std::optional<Color> color) const {
  auto m = std::make_unique<Mesh>(name);
  m->vertices = positions_;
  m->normals = normals_;
  m->uv = uvs_;
  if (color) m->colors.assign(positions_.size(), *color);
  // Comes after the vertices are set, because SetTriangles checks indices against them and derives
  // the bounds.
  m->SetTriangles(indices_, 0);
  return m;
}

}  // namespace eng
