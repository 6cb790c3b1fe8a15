#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

// A sub-panel of the developer panel: its rows go into `container`; closing destroys it.
class UIDebugDynamicList : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::RectTransform> container;
  eng::ObjectRef<eng::Button> closeButton;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("container", container);
    v("closeButton", closeButton);
  }

  void Hide();
  void Awake() override;
};
