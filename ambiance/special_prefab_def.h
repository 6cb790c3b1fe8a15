#pragma once
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/math/types.h"

namespace Ambiance {

// A theme's decor object for a spawner id, placed at a random point of [offsetMin, offsetMax].
struct SpecialPrefabDef {
  std::string id;
  eng::ObjectRef<eng::GameObject> prefab;
  eng::Vector3 offsetMin{0.0f};
  eng::Vector3 offsetMax{0.0f};

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("prefab", prefab);
    v("offsetMin", offsetMin);
    v("offsetMax", offsetMax);
  }
};

}  // namespace Ambiance
