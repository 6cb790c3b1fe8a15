#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/mesh/mesh.h"

namespace eng {

// Holds the mesh a MeshRenderer on the same object draws (and a MeshCollider may use).
class MeshFilter : public Component {
 public:
  ObjectRef<Mesh> sharedMesh;

  template <class V>
  void Reflect(V& v) {
    v("sharedMesh", sharedMesh);
  }
};

}  // namespace eng
