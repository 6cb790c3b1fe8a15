#pragma once
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/ui/ui_mesh.h"

namespace eng {

class Canvas;
class RectTransform;

// Base of everything a canvas draws and ray casts hit. Fields may be written directly: the
// canvas compares them with what the cached geometry was built from (Changes) and rebuilds it
// only when they, or the rect's size, differ. Enabled graphics register with the canvas system.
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

  // Forces a rebuild at the next draw, for inputs Changes cannot see (a sprite edited in place).
  void SetAllDirty() { meshDirty_ = true; }
  void SetVerticesDirty() { meshDirty_ = true; }

  // What differs from the inputs of the cached geometry, apart from the rect's size.
  enum Change : int { kNoChange = 0, kColorChanged = 1, kShapeChanged = 2 };
  virtual int Changes() const;
  // Rebuilds the cached geometry when an input or the rect's size changed; true if it did.
  bool UpdateMesh(const Vector2& rectSize);
  // Geometry from the last UpdateMesh, in the rect's local space.
  const UIMesh& mesh() const { return mesh_; }
  // Between OnEnable and OnDisable: drawn and hit by ray casts.
  bool registered() const { return registered_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Stores the inputs Changes compares against; called after each rebuild.
  virtual void RememberInputs();

 private:
  friend class CanvasSystem;
  UIMesh mesh_;
  Color builtColor_{-1.0f, -1.0f, -1.0f, -1.0f};
  Vector2 builtSize_{-1.0f, -1.0f};
  bool meshDirty_ = true;
  bool registered_ = false;
  int listIndex_ = -1;  // slot in the canvas system's graphic list

  Color tint_ = Color::white;
  Color tweenFrom_ = Color::white;
  Color tweenTo_ = Color::white;
  float tweenDuration_ = 0.0f;
  float tweenElapsed_ = 0.0f;
  bool tweenUnscaled_ = true;
  bool tweening_ = false;
};

}  // namespace eng
