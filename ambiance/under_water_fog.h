#pragma once
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/material.h"

namespace Ambiance {

// Height fog drawn over the camera's picture: fogColor thickens with the length of each view
// ray below `height` (from startDistance on), scaled by heightDensity. The alpha of fogColor
// fades the whole effect (FogControl drives it).
class UnderWaterFog : public eng::Behaviour {
 public:
  eng::Color fogColor{0.1f, 0.35f, 0.45f, 1.0f};
  float height = 0.0f;
  float heightDensity = 0.08f;
  float startDistance = 0.0f;
  std::string fogShader = "Hidden/UnderWaterFog";
  eng::ObjectRef<eng::Material> fogMaterial;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("fogColor", fogColor);
    v("height", height);
    v("heightDensity", heightDensity);
    v("startDistance", startDistance);
    v("fogShader", fogShader);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Draw();
  std::unique_ptr<eng::Material> ownedMaterial_;
  int overlayToken_ = -1;
  struct Gpu;
  std::shared_ptr<Gpu> gpu_;
};

}  // namespace Ambiance
