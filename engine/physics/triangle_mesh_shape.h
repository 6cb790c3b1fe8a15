#pragma once
#include <memory>
#include <string>
#include <vector>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

#include "engine/math/types.h"

namespace eng {

class Mesh;

namespace detail {
// The triangles Bullet reads, owned here (Bullet keeps only pointers to them). A base class,
// so it is filled before the BVH shape that reads it is constructed.
struct TriangleStorage {
  TriangleStorage(std::vector<Vector3>&& v, std::vector<int>&& i, std::vector<int>&& source, const Vector3& min,
                  const Vector3& max);
  std::vector<Vector3> vertices;  // scale applied
  std::vector<int> indices;
  std::vector<int> sourceTriangle;  // mesh triangle of each kept triangle; empty = identity
  btTriangleIndexVertexArray arrays;
};
}  // namespace detail

// A static triangle mesh: a copy of a Mesh's triangles with the object's scale applied, its
// BVH, and the internal-edge data that stops bodies sliding over it from catching on the edges
// between triangles. Front faces (normal = cross(b - a, c - a)) are the solid side.
class TriangleMeshShape : private detail::TriangleStorage, public btBvhTriangleMeshShape {
 public:
  // Null, with the reason, when no triangle is usable (no triangles, indices out of range,
  // all degenerate or not finite). Unusable triangles of an otherwise good mesh are dropped.
  static std::unique_ptr<TriangleMeshShape> Build(const Mesh& mesh, const Vector3& scale, std::string* whyNot);
  ~TriangleMeshShape() override;

  // Index of the mesh triangle (in Mesh::triangles() order) for a triangle index of Bullet's.
  int SourceTriangle(int bulletTriangle) const;
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }

 private:
  TriangleMeshShape(std::vector<Vector3>&& v, std::vector<int>&& i, std::vector<int>&& source, const Vector3& min,
                    const Vector3& max);
  btTriangleInfoMap edgeInfo_;
};

}  // namespace eng
