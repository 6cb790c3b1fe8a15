#pragma once
// Registering a component type for the loaders: its name, and its fields' JSON traits.
#include "engine/core/component_type.h"
#include "engine/serial/json_io.h"

namespace eng {

template <class T>
void RegisterComponent() {
  const ComponentType& type = ComponentTypeOf<T>();
  type.collectJson = [](Component& c, JsonFieldList& out) { CollectJsonFields(static_cast<T&>(c), out); };
  ComponentRegistry::Add(type);
}

}  // namespace eng
