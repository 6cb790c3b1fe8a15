#pragma once
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "engine/mesh/mesh.h"
#include "engine/physics/collider.h"

namespace eng {

// A static triangle mesh (with a BVH) built from sharedMesh at the object's scale. It is built
// again when another mesh is assigned, when the mesh changes (Mesh::version) or when the scale
// changes. A mesh without usable triangles logs one warning and collides with nothing.
class MeshCollider : public Collider {
 public:
  Mesh* sharedMesh() const { return sharedMesh_.get(); }
  void set_sharedMesh(Mesh* mesh);

  template <class V>
  void Reflect(V& v) {
    Collider::Reflect(v);
    v("sharedMesh", sharedMesh_);
  }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& lossyScale) override;
  bool ShapeOutdated() const override;
  bool ShapeFollowsSharedData() const override { return true; }
  int SourceTriangle(int bulletTriangle) const override;

 private:
  ObjectRef<Mesh> sharedMesh_;
  int builtMeshId_ = 0;  // InstanceId of the mesh built from, 0 for none
  uint64_t builtVersion_ = 0;
  const class TriangleMeshShape* builtShape_ = nullptr;  // owned by the base as shape_
};

}  // namespace eng
