#pragma once
#include "defs/core_def.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

// Base of the gameplay components that read the gameplay definition. The definition comes from
// the nearest CoreDefProvider on the object or its ancestors, found once and cached.
//
// Inside a subclass the member CoreDef() hides the type's name: write ::CoreDef for the type.
class CoreBehaviour : public eng::Behaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
  }

 protected:
  // Throws std::runtime_error when no provider is found (the calling callback is logged and
  // skipped by the engine).
  ::CoreDef* CoreDef();

 private:
  eng::ObjectRef<::CoreDef> coreDef;  // cache, not stored
};
