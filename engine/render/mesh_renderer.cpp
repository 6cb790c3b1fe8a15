#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/bounds_util.h"
#include "engine/render/mesh_filter.h"

namespace eng {

Mesh* MeshRenderer::mesh() const {
  auto* f = GetComponent<MeshFilter>();
  return f ? f->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  Mesh* m = mesh();
  if (!m) return Bounds(transform().position(), Vector3(0.0f));
  return TransformBounds(m->bounds(), transform().localToWorldMatrix());
}

}  // namespace eng
