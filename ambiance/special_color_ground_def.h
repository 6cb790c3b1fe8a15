#pragma once
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/render/texture2d.h"

namespace Ambiance {

// One texture set of a ground material (good, normal or bad slope).
struct SpecialMatSet {
  eng::ObjectRef<eng::Texture2D> albedo;
  eng::ObjectRef<eng::Texture2D> metallic;
  eng::ObjectRef<eng::Texture2D> normal;
  eng::ObjectRef<eng::Texture2D> height;

  template <class V>
  void Reflect(V& v) {
    v("albedo", albedo);
    v("metallic", metallic);
    v("normal", normal);
    v("height", height);
  }
};

// The three texture sets a theme gives a ground material; the piste's vertex colours choose
// between them.
struct SpecialColorGroundDef {
  std::string id;
  std::optional<SpecialMatSet> goodDef;
  std::optional<SpecialMatSet> normDef;
  std::optional<SpecialMatSet> badDef;

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("goodDef", goodDef);
    v("normDef", normDef);
    v("badDef", badDef);
  }
};

}  // namespace Ambiance
