#pragma once
#include <string>

#include "toolkit/pooling/prefab_spawner.h"

namespace Ambiance {

// Spawns the current theme's decor object for prefabId, and swaps it when the theme maps the
// id to another template.
class AmbiancePrefabSpawner : public Ovix::MoxaToolkit::PrefabSpawner {
 public:
  std::string prefabId;

  template <class V>
  void Reflect(V& v) {
    PrefabSpawner::Reflect(v);
    v("prefabId", prefabId);
  }

  // Replaces the spawner's own spawn-at-creation.
  void Awake() override;
  void OnDestroy() override;
  void OnAmbianceChange();
};

}  // namespace Ambiance
