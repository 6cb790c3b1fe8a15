#pragma once
#include <optional>

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace eng {
class CanvasSystem;
class RectTransform;
}  // namespace eng

namespace Ovix::MoxaToolkit::UI {

// The place of a rect in a landscape window. While the screen is wider than tall, each value
// given here replaces the rect's own (the others stay); in portrait the rect's own values come
// back. Screens lay out for a phone held upright and move their panels to the sides with this.
class UILandscapeRect : public eng::Behaviour {
 public:
  std::optional<eng::Vector2> anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  std::optional<float> scale;  // uniform local scale

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
    v("scale", scale);
  }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  bool landscape() const { return applied_ == 1; }

 private:
  struct Place {
    eng::Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    eng::Vector3 scale;
  };
  void Follow();
  Place portrait_{};
  eng::RectTransform* rect_ = nullptr;     // on this object: lives as long as this component
  eng::CanvasSystem* canvases_ = nullptr;  // the world's, found once
  bool captured_ = false;
  int applied_ = -1;  // 0 portrait, 1 landscape, -1 not yet
};

}  // namespace Ovix::MoxaToolkit::UI
