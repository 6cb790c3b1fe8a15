/*
 * Finds the mesh to draw through the sibling MeshFilter, derives world bounds from it, and keeps
 * the renderer listed in its world's RenderScene while enabled.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/bounds_util.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_scene.h"

namespace eng {

Mesh* MeshRenderer::mesh() const {
  MeshFilter* f = filter_.get();
  if (!f) {
    f = GetComponent<MeshFilter>();
    // Cached because mesh() runs for each camera in a frame; the ObjectRef reads null once the
    // filter is destroyed, which triggers a new lookup.
    if (f) filter_.Reset(f);
  }
  return f ? f->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  Mesh* m = mesh();
  // Without a mesh the bounds shrink to a point at the object's position.
  if (!m) return Bounds(transform().position(), Vector3(0.0f));
  return TransformBounds(m->bounds(), transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() {
  Renderer::OnEnable();
  RenderScene::Add(world()->Service<RenderScene>().meshRenderers, this);
}

void MeshRenderer::OnDisable() {
  Renderer::OnDisable();
  RenderScene::Remove(world()->Service<RenderScene>().meshRenderers, this);
}

}  // namespace eng
