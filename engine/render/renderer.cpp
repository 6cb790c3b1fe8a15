/*
 * Lists a renderer in its world's RenderScene while it is enabled, and swaps shared materials for
 * private copies on demand. material() and materials() both go through InstanceSlot, which stores
 * the copy in sharedMaterials itself, so later reads of that slot get the copy, while instances_
 * owns it.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/render_scene.h"

namespace eng {

void Renderer::OnEnable() { RenderScene::Add(world()->Service<RenderScene>().renderers, this); }
void Renderer::OnDisable() { RenderScene::Remove(world()->Service<RenderScene>().renderers, this); }

void Renderer::set_sharedMaterial(Material* m) {
  if (sharedMaterials.empty())
    sharedMaterials.emplace_back(m);
  else
    sharedMaterials[0].Reset(m);
}

bool Renderer::HasInstanceMaterial(size_t slot) const {
  if (slot >= sharedMaterials.size()) return false;
  Material* m = sharedMaterials[slot].get();
  return m && std::any_of(instances_.begin(), instances_.end(), [m](auto& p) { return p.get() == m; });
}

Material* Renderer::InstanceSlot(size_t slot) {
  if (slot >= sharedMaterials.size()) sharedMaterials.resize(slot + 1);
  // Keeps repeated calls from copying a copy. Once another material is assigned to the slot, the
  // next call copies that one, and the earlier copy stays in instances_.
  if (HasInstanceMaterial(slot)) return sharedMaterials[slot].get();
  Material* shared = sharedMaterials[slot].get();
  std::unique_ptr<Material> copy = shared ? Material::Copy(*shared) : std::make_unique<Material>("Lit");
  copy->set_name((shared ? shared->name() : std::string("Default")) + " (Instance)");
  Material* raw = copy.get();
  instances_.push_back(std::move(copy));
  sharedMaterials[slot].Reset(raw);
  return raw;
}

Material* Renderer::material() { return InstanceSlot(0); }

std::vector<Material*> Renderer::materials() {
  std::vector<Material*> out;
  // An empty list counts as one slot, which InstanceSlot then fills with a "Lit" material.
  size_t n = std::max<size_t>(1, sharedMaterials.size());
  for (size_t i = 0; i < n; ++i) out.push_back(InstanceSlot(i));
  return out;
}

}  // namespace eng
