#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/ui/image.h"

// The greying of the map: a grey copy of a piece's art, drawn over it only above the height
// the map publishes as "_GreyStartY" (a vertical fill from the top). The image's own fill
// settings are taken over.
class UIGreyAbove : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::Image> image;  // this object's Image when unset

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("image", image);
  }

  void Awake() override;
  void LateUpdate() override;
};
