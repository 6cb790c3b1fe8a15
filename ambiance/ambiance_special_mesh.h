#pragma once
#include <string>

#include "ambiance/ambiance_special_base.h"
#include "engine/core/object.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_filter.h"

namespace Ambiance {

// Gives the theme's mesh for an id to a mesh holder and, optionally, a mesh collider.
class AmbianceSpecialMesh : public AmbianceSpecialBase {
 public:
  std::string id;
  eng::ObjectRef<eng::MeshFilter> meshFilter;
  eng::ObjectRef<eng::MeshCollider> optionalCollider;

  template <class V>
  void Reflect(V& v) {
    AmbianceSpecialBase::Reflect(v);
    v("id", id);
    v("meshFilter", meshFilter);
    v("optionalCollider", optionalCollider);
  }

  void Apply() override;
};

}  // namespace Ambiance
