#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "toolkit/pooling/pools_manager.h"

namespace Ovix::MoxaToolkit {

// Keeping one copy of a template under a node, through the pool.
struct PrefabSpawerUtils {
  // A copy under parent at zero local position, identity rotation and unit scale, then
  // activated; null (nothing created) without a template.
  template <class T>
  static T* SpawnPrefab(T* prefab, eng::Transform& parent) {
    if (!prefab) return nullptr;
    T* copy =
        Pooling::PoolsManager::InstantiatePrefab(prefab, &parent, eng::Vector3(0), eng::Quaternion(1, 0, 0, 0), false);
    if (!copy) return nullptr;
    eng::GameObject& go = ObjectOf(*copy);
    go.transform().SetLocalPositionAndRotation(eng::Vector3(0), eng::Quaternion(1, 0, 0, 0));
    go.transform().set_localScale(eng::Vector3(1));
    go.SetActive(true);
    return copy;
  }

  // Releases `instance` when it is still a direct child of parent, then every child left (a
  // plain copy released a moment ago is still a child until the end of the frame; destroying
  // it twice is harmless).
  template <class T>
  static void Clean(eng::Transform& parent, T* instance) {
    if (instance) {
      eng::GameObject& go = ObjectOf(*instance);
      if (go.transform().parent() == &parent) Pooling::PoolsManager::ReleaseObject(&go);
    }
    std::vector<eng::ObjectRef<eng::GameObject>> children;
    for (auto& c : parent.children()) children.emplace_back(c.get());
    for (auto& c : children)
      if (c) Pooling::PoolsManager::ReleaseObject(c.get());
  }

 private:
  static eng::GameObject& ObjectOf(eng::GameObject& go) { return go; }
  template <class T>
  static eng::GameObject& ObjectOf(T& c) {
    return c.gameObject();
  }
};

}  // namespace Ovix::MoxaToolkit
