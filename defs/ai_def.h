#pragma once
#include "engine/core/game_object.h"
#include "engine/core/object.h"

// The computer opponent; stored for the content, not read by the match.
struct AiDef {
  eng::ObjectRef<eng::GameObject> prefab;  // template whose root carries an AI

  template <class V>
  void Reflect(V& v) {
    v("prefab", prefab);
  }
};
