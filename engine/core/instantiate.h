#pragma once
#include "engine/core/game_object.h"
#include "engine/math/types.h"

namespace eng {

// Deep-copies a tree: stored (reflected) fields are copied, references that pointed inside the
// source tree are remapped to the copy, references outside it are kept; run-time state starts
// fresh. The copy is placed under parent (local values of the source kept relative to it) or at
// the live scene's root, and gets Awake/OnEnable when it is active there.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool instantiateInWorldSpace = false);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Copies the component's whole object and returns the copy's matching component.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr);

// Destroy / DestroyImmediate on the current world.
void Destroy(Object* obj, float delaySeconds = 0);
void DestroyImmediate(Object* obj);

namespace detail {
// Copies a tree into scene (under parent when given) with no callbacks and no renaming;
// remap receives every source → copy pair. Loaders use it for nested template instances.
GameObject* CloneTree(const GameObject& src, Scene& scene, Transform* parent, RefRemap& remap);
GameObject* InstantiateWithMap(const GameObject& original, Transform* parent, bool worldSpace, RefRemap& remap,
                               const Vector3* pos, const Quaternion* rot);
}  // namespace detail

template <class T>
T* Instantiate(const T& component, Transform* parent) {
  RefRemap remap;
  detail::InstantiateWithMap(component.gameObject(), parent, false, remap, nullptr, nullptr);
  return dynamic_cast<T*>(remap.Find(&component));
}

}  // namespace eng
