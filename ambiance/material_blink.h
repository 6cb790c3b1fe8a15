#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "toolkit/pooling/pooled_object_listener.h"

namespace Ambiance {

// Flashes a renderer's emission on a hit: swaps in a copy of its material whose emission fades
// from the blink colour back to the original over blinkDuration.
class MaterialBlink : public eng::Behaviour, public Ovix::MoxaToolkit::Pooling::PooledObjectListener {
 public:
  struct Data {
    eng::Color blinkColor = eng::Color::white;
    float blinkColorMultiplier = 1.0f;
    float blinkDuration = 0.15f;

    template <class V>
    void Reflect(V& v) {
      v("blinkColor", blinkColor);
      v("blinkColorMultiplier", blinkColorMultiplier);
      v("blinkDuration", blinkDuration);
    }
  };

  eng::ObjectRef<eng::Renderer> renderer;
  Data data;
  eng::Color defaultColor{0.0f, 0.0f, 0.0f, 1.0f};
  eng::ObjectRef<eng::Material> defaultMat;
  eng::ObjectRef<eng::Material> blinkMat;
  float blinkStart = 0.0f;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("renderer", renderer);
    v("data", data);
  }

  void Setup(eng::Renderer* r, const Data& d);
  static bool Supports(const eng::Renderer* r);
  void StartBlink();
  void ResetMaterial();

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnRelease() override;
  void OnReset() override {}

 private:
  void DestroyBlinkMat();
  std::unique_ptr<eng::Material> ownedBlinkMat_;
};

}  // namespace Ambiance
