#pragma once
#include "engine/core/game_object.h"
#include "toolkit/pooling/generic_prefab_spawner.h"

namespace Ovix::MoxaToolkit {

// The spawner of a whole template object.
class PrefabSpawner : public GenericPrefabSpawner<eng::GameObject> {
 public:
  // Spawns this spawner's copy and, through each spawner in the active part of the subtree
  // (below this object), theirs.
  void RecursiveSpawn() { RecursiveSpawn(gameObject()); }
  static void RecursiveSpawn(eng::GameObject& root);
};

}  // namespace Ovix::MoxaToolkit
