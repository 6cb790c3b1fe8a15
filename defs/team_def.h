#pragma once
#include "engine/core/object.h"

// The look of one team: the material given to every renderer of its characters.
struct TeamDef {
  // A material asset. Held as a plain object reference so that the definitions do not pull in
  // the renderer; the team material component casts it.
  eng::ObjectRef<eng::Object> material;

  template <class V>
  void Reflect(V& v) {
    v("material", material);
  }
};
