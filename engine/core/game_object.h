#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace eng {

class Scene;

// A node of the scene: name, layer, tag, active flag, a Transform and components.
class GameObject : public Object {
 public:
  // Creates an object at the root of the world's live scene (or under parent).
  static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
  // Creates a root object in the given scene.
  static GameObject* CreateIn(Scene& scene, const std::string& name = "GameObject");
  ~GameObject() override;
  // Moves a root object (and its tree) to another scene's roots; entering the live scene
  // runs the activation callbacks.
  static void MoveToScene(GameObject& root, Scene& target);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  World* world() const;

  int layer() const { return layer_; }
  void set_layer(int l);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  template <class T>
  T* AddComponent() {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    AttachComponent(std::move(c), &ComponentTypeOf<T>());
    return raw;
  }
  // For loaders: adds a component made from its type description.
  Component* AddComponent(const ComponentType& type);

  template <class T>
  T* GetComponent() const {
    const uint32_t id = TypeId<T>();
    for (auto& c : components_)
      if (!c->destroyed_ && c->type_->IsA(id))
        if (T* t = CastKnownComponent<T>(*c)) return t;
    return nullptr;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    const uint32_t id = TypeId<T>();
    for (auto& c : components_)
      if (!c->destroyed_ && c->type_->IsA(id))
        if (T* t = CastKnownComponent<T>(*c)) out.push_back(t);
    return out;
  }
  // Depth-first pre-order over this object and its descendants.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveForLookup()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : transform_.children())
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* g = this; g; g = g->transform_.parent() ? &g->transform_.parent()->gameObject() : nullptr) {
      if (!includeInactive && !g->ActiveForLookup()) continue;
      if (auto* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  bool IsInLiveScene() const;
  // Changes whenever a component is added to or removed from this object or a descendant, or a
  // child is added, removed or reordered anywhere below it: caches of a subtree compare it.
  uint64_t structureVersion() const { return structureVersion_; }
  // Moves when a component is added to or removed from this object itself.
  uint64_t componentsVersion() const { return componentsVersion_; }

 private:
  friend class Transform;
  friend class World;
  friend class Scene;
  friend class Component;
  GameObject(Scene* scene, const std::string& name);
  void AttachComponent(std::unique_ptr<Component> c, const ComponentType* type);

  // Live objects answer for the whole chain; templates only for themselves (lookups walk down).
  bool ActiveForLookup() const { return IsInLiveScene() ? activeInHierarchy_ : activeSelf_; }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveForLookup()) return;
    const uint32_t id = TypeId<T>();
    for (auto& c : components_)
      if (!c->destroyed_ && c->type_->IsA(id))
        if (T* t = CastKnownComponent<T>(*c)) out.push_back(t);
    for (auto& ch : transform_.children()) ch->CollectInChildren(out, includeInactive);
  }
  void SetSceneRecursive(Scene* s);
  // Bumps structureVersion on this object and its ancestors.
  void TouchStructure();

  Transform transform_;
  Scene* scene_;
  std::vector<std::unique_ptr<Component>> components_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // cached: activeSelf of the chain, and in the live scene
  bool destroyPending_ = false;
  uint64_t structureVersion_ = 1;
  uint64_t componentsVersion_ = 1;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace eng

#include "engine/core/reflect_refs.h"
