#pragma once
#include <string>

#include "ambiance/under_water_fog.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace Ambiance {

// Tints the under-water fog of its object like the theme tints its water: fog colour = the
// theme's colour for `id` times `tint` (the water's own colour, darkened as seen from below).
// The fog's alpha is left to FogControl, which fades it.
class AmbianceUnderWaterFogColor : public eng::Behaviour {
 public:
  std::string id = "water";
  eng::Color tint{0.12f, 0.33f, 0.48f, 1.0f};
  eng::ObjectRef<UnderWaterFog> fog;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("id", id);
    v("tint", tint);
    v("fog", fog);
  }

  void Start() override;
  void OnDestroy() override;
  void OnAmbianceChange();
};

}  // namespace Ambiance
