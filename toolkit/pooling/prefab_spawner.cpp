#include "toolkit/pooling/prefab_spawner.h"

#include <vector>

namespace Ovix::MoxaToolkit {

void PrefabSpawner::RecursiveSpawn(eng::GameObject& root) {
  if (auto* own = root.GetComponent<PrefabSpawner>()) own->Spawn();
  // Collected after the spawn above, then walked: spawns change the tree.
  std::vector<eng::ObjectRef<PrefabSpawner>> found;
  for (auto* s : root.GetComponentsInChildren<PrefabSpawner>()) found.emplace_back(s);
  for (auto& ref : found) {
    PrefabSpawner* s = ref.get();
    if (s && &s->gameObject() != &root) RecursiveSpawn(s->gameObject());
  }
}

}  // namespace Ovix::MoxaToolkit
