/*
 * Copies object trees in two passes: the first recreates nodes and components and records each
 * source with its copy in a remap table, the second copies reflected fields and redirects
 * references through that table. Instantiate runs both passes in a temporary staging scene, then
 * moves the finished root under its parent or into the live scene. Destroy and DestroyImmediate
 * forward to the current world.
 */
#include "engine/core/instantiate.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace eng {

namespace {
struct Pair {
  Component* src;
  Component* dst;
};

// Works in pre-order, so a copied parent exists before its children are created under it.
// Component fields are left alone here, because a reference may point to a node that is not cloned
// yet.
GameObject* CloneNode(const GameObject& src, Scene& scene, Transform* parent, RefRemap& remap,
                      std::vector<Pair>& pairs) {
  GameObject* dst = parent ? GameObject::Create(src.name(), parent) : GameObject::CreateIn(scene, src.name());
  dst->set_layer(src.layer());
  dst->set_tag(src.tag());
  dst->SetActive(src.activeSelf());
  const Transform& st = src.transform();
  dst->transform().SetLocalPositionAndRotation(st.localPosition(), st.localRotation());
  dst->transform().set_localScale(st.localScale());
  remap.Add(&src, dst);
  remap.Add(&st, &dst->transform());
  for (auto& c : src.components()) {
    Component* copy = dst->AddComponent(c->type());
    remap.Add(c.get(), copy);
    pairs.push_back({c.get(), copy});
  }
  for (auto& ch : st.children()) CloneNode(*ch, scene, &dst->transform(), remap, pairs);
  return dst;
}
}  // namespace

namespace detail {
GameObject* CloneTree(const GameObject& src, Scene& scene, Transform* parent, RefRemap& remap) {
  std::vector<Pair> pairs;
  GameObject* copy = CloneNode(src, scene, parent, remap, pairs);
  FieldList fs, fd;
  for (auto& p : pairs) {
    fs.clear();
    fd.clear();
    p.src->type().collect(*p.src, fs);
    p.dst->type().collect(*p.dst, fd);
    // Both components share one type, so index i means the same field in both lists; the shorter
    // list bounds the loop.
    for (size_t i = 0; i < fd.size() && i < fs.size(); ++i) fd[i].ops->copy(fd[i].ptr, fs[i].ptr, &remap);
  }
  return copy;
}

GameObject* InstantiateWithMap(const GameObject& original, Transform* parent, bool worldSpace, RefRemap& remap,
                               const Vector3* pos, const Quaternion* rot) {
  World& w = World::Get();
  // Built off-scene, so no callback sees a half-copied tree.
  Scene staging(&w, false, "Staging");
  GameObject* copy = CloneTree(original, staging, nullptr, remap);
  copy->set_name(original.name() + "(Clone)");
  Transform& t = copy->transform();
  // The staging root has no parent, so these local values are also world values, and SetParent
  // keeps them when pos is given: y = 1 under a parent at y = 5 becomes local y = -4.
  if (pos) t.set_localPosition(*pos);
  if (rot) t.set_localRotation(*rot);
  // Leaving the staging scene is what runs Awake/OnEnable, once the tree is whole and placed.
  if (parent)
    t.SetParent(parent, worldSpace || pos);
  else
    GameObject::MoveToScene(*copy, w.scene());
  return copy;
}
}  // namespace detail

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldSpace) {
  RefRemap remap;
  return detail::InstantiateWithMap(original, parent, worldSpace, remap, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  RefRemap remap;
  return detail::InstantiateWithMap(original, parent, true, remap, &position, &rotation);
}

void Destroy(Object* obj, float delay) { World::Get().Destroy(obj, delay); }
void DestroyImmediate(Object* obj) { World::Get().DestroyImmediate(obj); }

}  // namespace eng
