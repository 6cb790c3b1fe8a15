#pragma once
#include "engine/core/component.h"
#include "engine/ui/enum_io.h"

namespace eng {

class RectTransform;

// Root of an interface drawn over the scene. A screen-space overlay canvas covers the screen:
// its rect is the screen size divided by scaleFactor, scaled back up, so one world unit of its
// tree is one screen pixel (origin bottom-left). Canvases draw in sortingOrder, lowest first,
// over the 3D scene; a canvas nested in another draws as part of its parent.
class Canvas : public Behaviour {
 public:
  enum class RenderMode { ScreenSpaceOverlay };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("renderMode", renderMode);
    v("sortingOrder", sortingOrder);
  }

  // Canvas pixels per reference unit, from a CanvasScaler on the same object (else 1).
  float scaleFactor() const { return scaleFactor_; }
  void set_scaleFactor(float s) { scaleFactor_ = s; }
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  RectTransform& rectTransform();

  // Sizes and places the root rect for the given screen size (called by the canvas system).
  void UpdateRoot(const Vector2& screenSize);

  void OnEnable() override;
  void OnDisable() override;

 private:
  float scaleFactor_ = 1.0f;
};

}  // namespace eng

ENG_NAMED_ENUM_IO(eng::Canvas::RenderMode, "ScreenSpaceOverlay");
