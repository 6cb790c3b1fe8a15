#pragma once
// Copy and assignment rules for references between objects (included by game_object.h, where the
// scene types are complete).
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/transform.h"

namespace eng {

namespace detail {
// Turns what a path resolved to (a node, or an asset) into a T.
template <class T>
T* ResolveAs(Object* o) {
  if (!o) return nullptr;
  if (auto* t = dynamic_cast<T*>(o)) return t;
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    if constexpr (std::is_same_v<T, Transform>)
      return &go->transform();
    else if constexpr (std::is_base_of_v<Component, T>)
      return go->GetComponent<T>();
  }
  return nullptr;
}
}  // namespace detail

template <class T>
struct FieldCopy<ObjectRef<T>> {
  static RefAssign AssignRef(ObjectRef<T>& v, const std::string*, size_t n, Object* o) {
    if (n != 0) return RefAssign::Gone;
    T* t = detail::ResolveAs<T>(o);
    v.Reset(t);
    return t ? RefAssign::Done : RefAssign::WrongType;
  }
  // References into the copied tree follow the copy; others stay.
  static void Copy(ObjectRef<T>& d, const ObjectRef<T>& s, const RefRemap* m) {
    T* src = s.get();
    if (m && src) {
      if (Object* mapped = m->Find(static_cast<const Object*>(src))) {
        d.Reset(dynamic_cast<T*>(mapped));
        return;
      }
    }
    d = s;
  }
};

}  // namespace eng
