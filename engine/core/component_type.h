#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_kind.h"
#include "engine/core/reflect.h"
#include "engine/core/type_id.h"

namespace eng {

class Component;

// What the engine knows of a component class: how to make a fresh one and list its stored fields.
struct ComponentType {
  std::string name;      // short class name, used in JSON ("Rigidbody", "CoreController")
  std::string fullName;  // with namespaces ("Ovix::MoxaToolkit::Pooling::PooledObject")
  std::type_index index;
  std::unique_ptr<Component> (*create)();
  void (*collect)(Component&, FieldList&);
  bool isBehaviour;
  uint32_t kinds;  // KindBit of every ComponentKind the type has
  // Per kind: the component as its ComponentKindMarker<K> base, or null when not of that kind.
  void* (*asKind[kComponentKindCount])(Component&);
  uint32_t id;  // TypeId of the class
  // Bit per TypeId of the class and of each of its public bases: "is a" without a dynamic_cast.
  std::vector<uint64_t> ancestry;
  // The same fields with their JSON traits; set when the type registers for loading
  // (RegisterComponent in engine/serial/register_component.h), null before.
  mutable void (*collectJson)(Component&, JsonFieldList&);

  bool Is(ComponentKind k) const { return (kinds & KindBit(k)) != 0; }
  // The class is typeId or derives from it publicly.
  bool IsA(uint32_t typeId) const {
    const size_t word = typeId >> 6;
    return word < ancestry.size() && ((ancestry[word] >> (typeId & 63)) & 1u) != 0;
  }
};

// The ancestry bits of a polymorphic class, worked out from its run-time type description.
std::vector<uint64_t> AncestryOf(const std::type_info& t);

namespace detail {
template <class T, ComponentKind K>
constexpr bool HasKind() {
  if constexpr (K == ComponentKind::Behaviour)
    return std::is_base_of_v<Behaviour, T>;
  else
    return std::is_base_of_v<ComponentKindMarker<K>, T>;
}
template <class T, ComponentKind K>
void* AsKind(Component& c) {
  if constexpr (K == ComponentKind::Behaviour)
    return static_cast<Behaviour*>(static_cast<T*>(&c));
  else
    return static_cast<ComponentKindMarker<K>*>(static_cast<T*>(&c));
}
template <class T, ComponentKind K>
constexpr auto KindCaster() -> void* (*)(Component&) {
  if constexpr (HasKind<T, K>())
    return &AsKind<T, K>;
  else
    return nullptr;
}
template <class T, size_t... I>
constexpr uint32_t KindsOf(std::index_sequence<I...>) {
  return ((HasKind<T, static_cast<ComponentKind>(I)>() ? KindBit(static_cast<ComponentKind>(I)) : 0u) | ...);
}
}  // namespace detail

// The component as the interface I of its kind (I derives from ComponentKindMarker), or null:
// one table lookup, no dynamic_cast.
template <class I>
I* ComponentAs(Component& c) {
  constexpr ComponentKind k = I::kComponentKind;
  auto cast = c.type().asKind[static_cast<size_t>(k)];
  return cast ? static_cast<I*>(static_cast<ComponentKindMarker<k>*>(cast(c))) : nullptr;
}

// c as a T once its type is known to be a T (type().IsA(TypeId<T>())): a plain cast within the
// component hierarchy; a side interface needs the run-time cross-cast.
template <class T>
T* CastKnownComponent(Component& c) {
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(&c);
  else
    return dynamic_cast<T*>(&c);
}

std::string DemangledName(const std::type_info& t);
std::string ShortTypeName(const std::string& fullName);

template <class T>
const ComponentType& ComponentTypeOf() {
  static const ComponentType type{
      ShortTypeName(DemangledName(typeid(T))),
      DemangledName(typeid(T)),
      std::type_index(typeid(T)),
      []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
      [](Component& c, FieldList& out) { CollectFields(static_cast<T&>(c), out); },
      std::is_base_of_v<Behaviour, T>,
      detail::KindsOf<T>(std::make_index_sequence<kComponentKindCount>{}),
      {detail::KindCaster<T, ComponentKind::Behaviour>(), detail::KindCaster<T, ComponentKind::PoolListener>(),
       detail::KindCaster<T, ComponentKind::Renderer>(), detail::KindCaster<T, ComponentKind::Collider>(),
       detail::KindCaster<T, ComponentKind::CanvasElement>()},
      TypeId<T>(),
      AncestryOf(typeid(T)),
      nullptr};
  return type;
}

// Name → type table for loaders. Types register explicitly (per module, through
// RegisterComponent), so a type used only from JSON is never dropped by the linker.
class ComponentRegistry {
 public:
  static void Add(const ComponentType& type);
  static const ComponentType* Find(std::string_view name);
  static std::vector<const ComponentType*> All();
};

}  // namespace eng
