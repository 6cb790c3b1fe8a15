#pragma once
#include "engine/core/component.h"

namespace eng {

class Graphic;

// Clips everything below to this object's rect (a scissor rect: rotated masks clip to their
// screen bounding box). Touches outside the mask do not reach what it clips.
class Mask : public Behaviour {
 public:
  bool showMaskGraphic = true;  // draw the graphic on the mask's own object

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("showMaskGraphic", showMaskGraphic);
  }

  // False for the graphic of an enabled mask that hides it.
  static bool ShowsGraphic(const Graphic& g);
};

// Rect clipping without a graphic of its own.
class RectMask2D : public Behaviour {};

}  // namespace eng
