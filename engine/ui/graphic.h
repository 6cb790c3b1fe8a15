#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_math.h"
#include "engine/math/color.h"
#include "engine/ui/ui_mesh.h"

namespace eng {

class Canvas;
class RectTransform;

// Base of everything a canvas draws and ray casts hit. Geometry is rebuilt from the current
// fields whenever the canvas draws, so fields may be written directly.
class Graphic : public Behaviour {
 public:
  Color color = Color::white;
  bool raycastTarget = true;

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("color", color);
    v("raycastTarget", raycastTarget);
  }

  RectTransform* rectTransform() const;
  // The nearest canvas above (or on) this object; null outside any canvas.
  Canvas* canvas() const;

  // Texture the geometry samples; null draws with plain white.
  virtual const Texture2D* mainTexture() const { return nullptr; }
  // Builds the geometry in the rect's local space. The default is the rect in `color`.
  virtual void OnPopulateMesh(UIMesh& mesh);
  // Further hit test after the rect test (shapes, alpha); true by default.
  virtual bool Raycast(const Vector2& screenPoint) const;

  // The colour the geometry is drawn with: color times the transition tint.
  Color drawColor() const { return color * tint_; }
  // Tweens the transition tint (used by buttons' colour transitions) towards target.
  void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
  Color tint() const { return tint_; }
  // Advances the tint tween; the canvas calls it once per frame.
  void UpdateTween(float scaledDelta, float unscaledDelta);

  // Kept for callers that expect to flag a rebuild; geometry is rebuilt on every draw anyway.
  void SetAllDirty() {}
  void SetVerticesDirty() {}

 private:
  Color tint_ = Color::white;
  Color tweenFrom_ = Color::white;
  Color tweenTo_ = Color::white;
  float tweenDuration_ = 0.0f;
  float tweenElapsed_ = 0.0f;
  bool tweenUnscaled_ = true;
  bool tweening_ = false;
};

}  // namespace eng
