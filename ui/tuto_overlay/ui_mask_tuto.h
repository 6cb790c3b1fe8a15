#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/math/types.h"
#include "engine/ui/rect_transform.h"

// Four panels that dim the screen around a rectangular hole. The template anchors them on the
// mask's centre lines (top: upper half, bottom: lower half, right and left: a band on the
// horizontal centre line), so a zone is given relative to the mask's centre.
class UIMaskTuto : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::RectTransform> top;
  eng::ObjectRef<eng::RectTransform> bottom;
  eng::ObjectRef<eng::RectTransform> right;
  eng::ObjectRef<eng::RectTransform> left;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("top", top);
    v("bottom", bottom);
    v("right", right);
    v("left", left);
  }

  void SetZone(const eng::Vector2& pos, const eng::Vector2& size);
};
