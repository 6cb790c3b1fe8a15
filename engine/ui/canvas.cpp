/*
 * Sizes and places the root rect of a canvas tree and ties the canvas to its world. Enabling lists
 * the canvas in the world's CanvasSystem and disabling takes it out. While it is listed, the
 * system calls UpdateRoot on it in each update if it is an active root, before walking its tree.
 */
#include "engine/ui/canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace eng {

bool Canvas::isRootCanvas() const {
  Transform* p = transform().parent();
  return !p || !p->gameObject().GetComponentInParent<Canvas>(true);
}

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (auto* c = p->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

RectTransform& Canvas::rectTransform() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
  return *rt;
}

void Canvas::UpdateRoot(const Vector2& screen) {
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
    scaleFactor_ = scaler->ComputeScaleFactor(screen);
  // A factor of zero or less falls back to 1, so the division below stays finite. On a 1080x1920
  // screen with s = 2 the rect is 540x960, and the scale of 2 brings it back to screen size.
  float s = scaleFactor_ > 0.0f ? scaleFactor_ : 1.0f;
  RectTransform& rt = rectTransform();
  rt.anchorMin = rt.anchorMax = Vector2(0.0f);
  rt.pivot = Vector2(0.5f);
  rt.sizeDelta = screen / s;
  Transform& t = transform();
  Vector3 pos(screen * 0.5f, 0.0f);
  // Written only on a difference, so a steady frame leaves the transform alone.
  if (t.position() != pos) t.set_position(pos);
  if (t.rotation() != Quaternion(1, 0, 0, 0)) t.set_rotation(Quaternion(1, 0, 0, 0));
  Vector3 scale(s, s, s);
  if (t.localScale() != scale) t.set_localScale(scale);
  rt.Sync();
}

void Canvas::OnEnable() {
  if (World* w = world()) {
    CanvasSystem::Of(*w).Register(this);
    EventSystem::Of(*w);  // a world with a canvas dispatches pointer events to it
  }
}

void Canvas::OnDisable() {
  if (World* w = world()) CanvasSystem::Of(*w).Unregister(this);
}

}  // namespace eng
