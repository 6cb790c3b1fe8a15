/*
 * Holds the colours and textures a theme applies to one material, looked up by id;
 * AmbiantParticleColor uses only its colour.
 */
#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/texture2d.h"

namespace Ambiance {

// What a theme puts on one special material.
struct SpecialColorDef {
  std::string id;
  bool specialPiste = false;  // target the special-piste variant (id + "_p")
  eng::Color color = eng::Color::white;
  eng::Color colorAdd{0.0f, 0.0f, 0.0f, 0.0f};
  eng::Color colorEmission{0.0f, 0.0f, 0.0f, 1.0f};
  eng::ObjectRef<eng::Texture2D> texture;
  eng::ObjectRef<eng::Texture2D> textureEmission;
  eng::ObjectRef<eng::Texture2D> textureNormalMap;

  // Hands every field to the visitor under its own name; a new field must be added here as well
  // for the visitor to see it.
  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("specialPiste", specialPiste);
    v("color", color);
    v("colorAdd", colorAdd);
    v("colorEmission", colorEmission);
    v("texture", texture);
    v("textureEmission", textureEmission);
    v("textureNormalMap", textureNormalMap);
  }
};

}  // namespace Ambiance
