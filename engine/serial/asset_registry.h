#pragma once
// Asset types for the loaders: how to make one and read its fields.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "engine/serial/json_io.h"

namespace eng {

struct AssetType {
  std::string name;
  std::string fullName;
  std::type_index index;
  std::unique_ptr<Asset> (*create)();
  void (*collect)(Asset&, JsonFieldList&);  // fields with their JSON traits
  // After the fields are read: the record's own bounds (see BoundedRecord); may be empty.
  void (*checkBounds)(Asset&, SerialReader&) = nullptr;
};

// Records whose values have bounds beyond their types (counts from 1, lists that must not be
// empty) check them once read: each fault is an error through the reader, which names the file
// and field, and the value is brought back into bounds so the rest still works.
template <class T>
concept BoundedRecord = requires(T& t, SerialReader& r) {
  t.CheckBounds(r);
};

template <class T>
const AssetType& AssetTypeOf() {
  static const AssetType type{ShortTypeName(DemangledName(typeid(T))),
                              DemangledName(typeid(T)),
                              std::type_index(typeid(T)),
                              []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); },
                              [](Asset& a, JsonFieldList& out) { CollectJsonFields(static_cast<T&>(a), out); },
                              [](Asset& a, SerialReader& r) {
                                if constexpr (BoundedRecord<T>) static_cast<T&>(a).CheckBounds(r);
                              }};
  return type;
}

// Name → type for the "type" key of asset files. Types register explicitly, per module.
class AssetRegistry {
 public:
  template <class T>
  static void Register() {
    Add(AssetTypeOf<T>());
  }
  static void Add(const AssetType& type);
  static const AssetType* Find(std::string_view name);
  // Makes an empty asset of type T that knows its type (for records built in code).
  template <class T>
  static std::unique_ptr<T> Create() {
    auto a = std::make_unique<T>();
    static_cast<Asset*>(a.get())->assetType_ = &AssetTypeOf<T>();
    return a;
  }
};

}  // namespace eng
