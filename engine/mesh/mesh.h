#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/types.h"

namespace eng {

// One mesh of a combine request: its submesh index and where it goes in the result.
struct CombineInstance {
  const class Mesh* mesh = nullptr;
  int subMeshIndex = 0;
  Matrix4x4 transform{1.0f};
};

// Vertex data (positions, normals, UV0, colours) with submeshes of 32-bit triangle indices.
// Pure data: the renderer uploads it on demand and the physics builds colliders from it, both
// keyed on version(), which every change bumps.
class Mesh : public Object {
 public:
  Mesh() = default;
  explicit Mesh(std::string n) { set_name(std::move(n)); }

  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;

  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void set_subMeshCount(int n);
  void SetTriangles(std::vector<uint32_t> indices, int subMesh);
  const std::vector<uint32_t>& GetTriangles(int subMesh) const;
  // All submeshes' triangles, in submesh order.
  std::vector<uint32_t> triangles() const;
  size_t triangleCount() const;

  void Clear();
  void RecalculateNormals();
  // Bounds of the whole mesh and of each submesh's triangles (renderers cull large meshes per
  // submesh). SetTriangles and CombineMeshes keep them; call after writing vertices directly.
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  const Bounds& subMeshBounds(int subMesh) const;

  // Call after writing the public arrays directly.
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }

  // Fuses the given meshes; each instance becomes its own submesh unless merged.
  void CombineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes = false);

 private:
  void RecalculateVertexBounds();
  Bounds TriangleBounds(const std::vector<uint32_t>& indices) const;

  std::vector<std::vector<uint32_t>> subMeshes_{{}};
  std::vector<Bounds> subBounds_{Bounds()};  // parallel to subMeshes_
  Bounds bounds_;
  uint64_t version_ = 1;
};

}  // namespace eng
