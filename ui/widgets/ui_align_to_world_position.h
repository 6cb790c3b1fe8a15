#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/rect_transform.h"

namespace Ovix::MoxaToolkit::UI {

// Keeps an element over a world point (once at start, every frame with keepAligned).
class UIAlignToWorldPosition : public eng::Behaviour {
 public:
  eng::Vector3 targetPosition{0.0f};
  bool keepAligned = true;
  eng::ObjectRef<eng::RectTransform> rectTransform;  // its own when unset

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("targetPosition", targetPosition);
    v("keepAligned", keepAligned);
    v("rectTransform", rectTransform);
  }

  void AlignNow();
  void Start() override { AlignNow(); }
  void LateUpdate() override {
    if (keepAligned) AlignNow();
  }
};

// The same over a scene node, when one is set.
class UIAlignToWorldTarget : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::Transform> target;
  bool keepAligned = true;
  eng::ObjectRef<eng::RectTransform> rectTransform;

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("target", target);
    v("keepAligned", keepAligned);
    v("rectTransform", rectTransform);
  }

  void AlignNow();
  void Start() override { AlignNow(); }
  void LateUpdate() override {
    if (keepAligned) AlignNow();
  }
};

}  // namespace Ovix::MoxaToolkit::UI
