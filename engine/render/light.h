#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/math/color.h"

namespace eng {

enum class LightType { Directional };

// The sun: shines along its transform's forward axis with colour × intensity.
class Light : public Behaviour {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white;
  float intensity = 1.0f;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("lightType", type);
    v("color", color);
    v("intensity", intensity);
  }

  // Direction the light travels, in world space.
  Vector3 direction() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
