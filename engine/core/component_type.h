#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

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
};

std::string DemangledName(const std::type_info& t);
std::string ShortTypeName(const std::string& fullName);

template <class T>
const ComponentType& ComponentTypeOf() {
  static const ComponentType type{ShortTypeName(DemangledName(typeid(T))),
                                  DemangledName(typeid(T)),
                                  std::type_index(typeid(T)),
                                  []() -> std::unique_ptr<Component> { return std::make_unique<T>(); },
                                  [](Component& c, FieldList& out) { CollectFields(static_cast<T&>(c), out); },
                                  std::is_base_of_v<Behaviour, T>};
  return type;
}

// Name → type table for loaders. Types register explicitly (per module), so a type used only
// from JSON is never dropped by the linker.
class ComponentRegistry {
 public:
  template <class T>
  static void Register() {
    Add(ComponentTypeOf<T>());
  }
  static void Add(const ComponentType& type);
  static const ComponentType* Find(std::string_view name);
  static std::vector<const ComponentType*> All();
};

}  // namespace eng
