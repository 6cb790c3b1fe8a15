#pragma once
#include "engine/render/renderer.h"

namespace eng {

class Mesh;
class MeshFilter;

// Draws the MeshFilter's mesh of its object, submesh i with material slot i.
class MeshRenderer : public Renderer {
 public:
  // The mesh of the sibling MeshFilter, or null.
  Mesh* mesh() const;
  Bounds bounds() const override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  mutable ObjectRef<MeshFilter> filter_;  // found once, looked up again only when it is gone
};

}  // namespace eng
