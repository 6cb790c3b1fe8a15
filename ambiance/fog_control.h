#pragma once
#include "ambiance/under_water_fog.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace Ambiance {

// Turns the camera's under-water fog on below the fog height and fades it out above.
class FogControl : public eng::Behaviour {
 public:
  float FadeSpeed = 10.0f;
  float Rate = 1.0f;
  eng::ObjectRef<UnderWaterFog> fog;
  eng::ObjectRef<eng::Camera> cam;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("FadeSpeed", FadeSpeed);
    v("Rate", Rate);
    v("fog", fog);
    v("cam", cam);
  }

  void OnEnable() override { Init(); }
  void Start() override { Init(); }
  void Update() override;

 private:
  void Init();
};

}  // namespace Ambiance
