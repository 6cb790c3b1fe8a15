#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Ovix::MoxaToolkit {

// Puts its object at the midpoint of two others.
class PlaceBetween : public eng::Behaviour {
 public:
  eng::ObjectRef<eng::Transform> obj1;
  eng::ObjectRef<eng::Transform> obj2;

  // Nothing happens unless both are set.
  void Place();

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("obj1", obj1);
    v("obj2", obj2);
  }
};

}  // namespace Ovix::MoxaToolkit
