#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/mesh/mesh.h"

namespace eng {

// Accumulates vertices and triangles for procedural meshes. Triangles are turned to face the
// way their vertex normals point, so generators need not track winding by hand.
class MeshBuilder {
 public:
  uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv);
  void Triangle(uint32_t a, uint32_t b, uint32_t c);
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);  // a-b-c-d around the quad
  size_t vertexCount() const { return positions_.size(); }
  std::unique_ptr<Mesh> Build(const std::string& name, std::optional<Color> color) const;

 private:
  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uvs_;
  std::vector<uint32_t> indices_;
};

}  // namespace eng
