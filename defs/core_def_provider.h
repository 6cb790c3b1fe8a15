#pragma once
#include "defs/core_def.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

// Sits on an ancestor of every CoreBehaviour and tells them which CoreDef they play with.
class CoreDefProvider : public eng::Component {
 public:
  eng::ObjectRef<CoreDef> coreDef;

  template <class V>
  void Reflect(V& v) {
    eng::Component::Reflect(v);
    v("coreDef", coreDef);
  }
};
