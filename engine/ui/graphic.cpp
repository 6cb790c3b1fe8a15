/*
 * Maintains a graphic's cached mesh and its tint tween. UpdateMesh rebuilds when the dirty flag,
 * the rect size or Changes calls for it, then RememberInputs records what was used. A running
 * tween changes the tint that drawColor multiplies in, so the next UpdateMesh sees a new colour
 * and rebuilds.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/rect_transform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(true); }

void Graphic::OnPopulateMesh(UIMesh& mesh) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  mesh.AddQuad(r.min(), r.max(), Vector2(0.0f), Vector2(1.0f), Color32(drawColor()));
}

bool Graphic::Raycast(const Vector2&) const { return true; }

// An override has to store in RememberInputs whatever it compares here, or the mesh would count as
// changed on every call.
int Graphic::Changes() const { return drawColor() != builtColor_ ? kColorChanged : kNoChange; }

void Graphic::RememberInputs() { builtColor_ = drawColor(); }

bool Graphic::UpdateMesh(const Vector2& rectSize) {
  if (!meshDirty_ && rectSize == builtSize_ && Changes() == kNoChange) return false;
  mesh_.Clear();
  OnPopulateMesh(mesh_);
  builtSize_ = rectSize;
  meshDirty_ = false;
  RememberInputs();
  return true;
}

void Graphic::OnEnable() {
  if (World* w = world()) CanvasSystem::Of(*w).AddGraphic(this);
}

void Graphic::OnDisable() {
  if (World* w = world()) CanvasSystem::Of(*w).RemoveGraphic(this);
}

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
  Color to = target;
  // Without useAlpha the tint keeps its present alpha and only the colour channels fade.
  if (!useAlpha) to.a = tint_.a;
  // Applying the colour at once also keeps a zero duration out of UpdateTween's division.
  if (duration <= 0.0f) {
    tint_ = to;
    tweening_ = false;
    return;
  }
  // Starting from the current tint lets a new fade take over from a half-finished one without a
  // jump.
  tweenFrom_ = tint_;
  tweenTo_ = to;
  tweenDuration_ = duration;
  tweenElapsed_ = 0.0f;
  tweenUnscaled_ = ignoreTimeScale;
  tweening_ = true;
}

void Graphic::UpdateTween(float scaledDelta, float unscaledDelta) {
  if (!tweening_) return;
  tweenElapsed_ += tweenUnscaled_ ? unscaledDelta : scaledDelta;
  float t = tweenElapsed_ / tweenDuration_;
  // Assigning the target ends the fade exactly on it, even when a long frame overshoots.
  if (t >= 1.0f) {
    tint_ = tweenTo_;
    tweening_ = false;
  } else {
    tint_ = Color::Lerp(tweenFrom_, tweenTo_, t);
  }
}

}  // namespace eng
