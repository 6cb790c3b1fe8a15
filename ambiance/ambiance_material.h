#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/types.h"
#include "engine/render/material.h"
#include "engine/render/texture2d.h"
#include "engine/serial/asset.h"

namespace Ambiance {

// A material described in content (content/ambiance/materials/<name>.json); the content loader
// builds the engine material from it and registers it as "materials/ambiance/<name>".
class AmbianceMaterial : public eng::Asset {
 public:
  struct ColorValue {
    std::string name;
    eng::Color value = eng::Color::white;
    template <class V>
    void Reflect(V& v) {
      v("name", name);
      v("value", value);
    }
  };
  struct FloatValue {
    std::string name;
    float value = 0.0f;
    template <class V>
    void Reflect(V& v) {
      v("name", name);
      v("value", value);
    }
  };
  struct TextureValue {
    std::string name;
    eng::ObjectRef<eng::Texture2D> texture;
    eng::Vector2 scale{1.0f, 1.0f};
    eng::Vector2 offset{0.0f, 0.0f};
    template <class V>
    void Reflect(V& v) {
      v("name", name);
      v("texture", texture);
      v("scale", scale);
      v("offset", offset);
    }
  };

  std::string shader = "Lit";
  int32_t renderQueue = -1;
  std::vector<ColorValue> colors;
  std::vector<FloatValue> floats;
  std::vector<TextureValue> textures;
  std::vector<std::string> keywords;

  // The engine material; an unknown shader is reported (naming the file) and drawn magenta.
  std::unique_ptr<eng::Material> Build(const std::string& name) const;

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("shader", shader);
    v("renderQueue", renderQueue);
    v("colors", colors);
    v("floats", floats);
    v("textures", textures);
    v("keywords", keywords);
  }
};

}  // namespace Ambiance
