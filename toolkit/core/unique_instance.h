#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/debug.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace Ovix::MoxaToolkit {

// Base of the scene-wide single components (pool service, localisation, rating, ...). T is the
// derived class. The first instance created registers itself; a later one logs a warning and
// stays unregistered, but still initialises itself through AwakeInstance(). A destroyed
// instance counts as absent. The registration is per world (a World service), not a global.
template <class T>
class UniqueInstance : public eng::Behaviour {
 public:
  // The registered instance, or null.
  static T* Instance() {
    eng::World* w = eng::World::Current();
    return w ? w->Service<Slot>().instance.get() : nullptr;
  }

  // The creation step; runs from Awake. Public so derived classes with their own Awake can
  // run it.
  void InitInstance() {
    auto& slot = eng::World::Get().Service<Slot>();
    if (slot.instance) {
      eng::Debug::LogWarning("There is more than one instance of type " + eng::DemangledName(typeid(T)), this);
    } else {
      slot.instance.Reset(static_cast<T*>(this));
    }
    AwakeInstance();
  }

  void Awake() override { InitInstance(); }

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
  }

 protected:
  virtual void AwakeInstance() {}

 private:
  struct Slot {
    eng::ObjectRef<T> instance;
  };
};

}  // namespace Ovix::MoxaToolkit
