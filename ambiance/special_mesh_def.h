#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/mesh/mesh.h"

namespace Ambiance {

// A mesh for a mesh-swapping follower id.
struct SpecialMeshDef {
  std::string id;
  eng::ObjectRef<eng::Mesh> sharedMesh;

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("sharedMesh", sharedMesh);
  }
};

}  // namespace Ambiance
