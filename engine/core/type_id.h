#pragma once
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace eng {

// Dense small numbers for C++ types, handed out the first time a type is asked for. Lookups by
// type (components, services, systems) index tables with them instead of hashing type_index.
uint32_t TypeIdOf(const std::type_info& t);

template <class T>
uint32_t TypeId() {
  static const uint32_t id = TypeIdOf(typeid(std::remove_cv_t<T>));
  return id;
}

}  // namespace eng
