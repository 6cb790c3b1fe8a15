#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/math/bounds.h"
#include "engine/render/material.h"

namespace eng {

// Base of everything drawn with materials (mesh renderers, trails). Slot i of sharedMaterials
// draws submesh i. material()/materials() give this renderer copies of its own, made on first
// use and owned by the renderer, so changing them leaves other renderers alone.
class Renderer : public Behaviour {
 public:
  std::vector<ObjectRef<Material>> sharedMaterials;
  int sortingOrder = 0;  // tie-break among transparent draws at equal distance

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("sharedMaterials", sharedMaterials);
    v("sortingOrder", sortingOrder);
  }

  Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get(); }
  void set_sharedMaterial(Material* m);

  // This renderer's own copy of slot 0 (made from the shared one on first call).
  Material* material();
  void set_material(Material* m) { set_sharedMaterial(m); }
  // Own copies of every slot.
  std::vector<Material*> materials();
  // Whether slot i holds a copy owned by this renderer.
  bool HasInstanceMaterial(size_t slot) const;

  // World-space box of what is drawn, for culling and sorting.
  virtual Bounds bounds() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Material* InstanceSlot(size_t slot);
  std::vector<std::unique_ptr<Material>> instances_;
};

}  // namespace eng
