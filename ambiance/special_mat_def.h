#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/render/material.h"

namespace Ambiance {

// A shared material that themes recolour; the controller keeps run-time copies of it.
struct SpecialMatDef {
  std::string id;
  eng::ObjectRef<eng::Material> materialRef;
  // Also keep a copy with the main texture mirrored vertically, under id + "_f".
  bool flippable = false;
  // Variant used by themes with a special piste, under id + "_p".
  eng::ObjectRef<eng::Material> materialRefSpecialePiste;

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("materialRef", materialRef);
    v("flippable", flippable);
    v("materialRefSpecialePiste", materialRefSpecialePiste);
  }
};

}  // namespace Ambiance
