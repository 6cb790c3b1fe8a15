/*
 * Turns the referenced mesh into a Bullet shape and remembers which mesh and version it came from,
 * so that later checks can tell when the shape is out of date.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/mesh/mesh.h"
#include "engine/physics/triangle_mesh_shape.h"

namespace eng {

void MeshCollider::set_sharedMesh(Mesh* mesh) {
  sharedMesh_.Reset(mesh);
  Refresh();
}

// The id notices another or no mesh, the version an edit to the same one.
bool MeshCollider::ShapeOutdated() const {
  const Mesh* m = sharedMesh_.get();
  return (m ? m->InstanceId() : 0) != builtMeshId_ || (m && m->version() != builtVersion_);
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& lossyScale) {
  const Mesh* m = sharedMesh_.get();
  // Recorded before the early returns, so a mesh that fails to build is not tried, and warned
  // about, again at each check.
  builtMeshId_ = m ? m->InstanceId() : 0;
  builtVersion_ = m ? m->version() : 0;
  builtShape_ = nullptr;
  if (!m) return nullptr;  // no mesh: nothing to collide with, and nothing wrong
  std::string why;
  auto shape = TriangleMeshShape::Build(*m, lossyScale, &why);
  if (!shape) {
    Debug::LogWarning("MeshCollider on \"" + gameObject().name() + "\": mesh \"" + m->name() + "\" " + why +
                          "; the collider collides with nothing",
                      this);
    return nullptr;
  }
  builtShape_ = shape.get();
  return shape;
}

int MeshCollider::SourceTriangle(int bulletTriangle) const {
  return builtShape_ ? builtShape_->SourceTriangle(bulletTriangle) : -1;
}

}  // namespace eng
