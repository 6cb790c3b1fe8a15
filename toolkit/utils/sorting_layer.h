#pragma once
#include <string>

#include "engine/core/component.h"

namespace Ovix::MoxaToolkit {

// Sets the draw order of the mesh renderer on its object when created (and when re-applied
// after an edit).
class SortingLayer : public eng::Behaviour {
 public:
  // The renderer has no named layers: the name is kept for the content and only the order is
  // applied.
  std::string SortingLayerName = "Default";
  int SortingOrder = 0;

  void Awake() override { Apply(); }
  void Apply();

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("SortingLayerName", SortingLayerName);
    v("SortingOrder", SortingOrder);
  }
};

}  // namespace Ovix::MoxaToolkit
