#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace Ovix::MoxaToolkit {

// Lookups of components a behaviour needs. The reference forms keep a live reference as is;
// otherwise they search and store the result. Nothing is logged when a component is missing.
struct ComponentsUtils {
  template <class T>
  static T* GetRequiredComponent(const eng::GameObject& parent) {
    return parent.GetComponent<T>();
  }
  template <class T>
  static T* GetRequiredComponent(const eng::Component& parent) {
    return parent.GetComponent<T>();
  }

  // On the parent's object.
  template <class T>
  static bool GetRequiredComponent(const eng::Component& parent, eng::ObjectRef<T>& componentToFind) {
    if (componentToFind) return true;
    componentToFind.Reset(parent.GetComponent<T>());
    return static_cast<bool>(componentToFind);
  }
  // On the parent's object or its (active) descendants.
  template <class T>
  static bool GetRequiredComponentInChildren(const eng::Component& parent, eng::ObjectRef<T>& componentToFind) {
    if (componentToFind) return true;
    componentToFind.Reset(parent.GetComponentInChildren<T>());
    return static_cast<bool>(componentToFind);
  }
  // On the parent's object or its ancestors.
  template <class T>
  static bool GetRequiredComponentInParent(const eng::Component& parent, eng::ObjectRef<T>& componentToFind) {
    if (componentToFind) return true;
    componentToFind.Reset(parent.GetComponentInParent<T>());
    return static_cast<bool>(componentToFind);
  }
};

}  // namespace Ovix::MoxaToolkit
