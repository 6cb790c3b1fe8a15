#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace Ovix::MoxaToolkit::Inventory {

// An inventory identifier: a category and a string id, equal by value, so an identifier built
// anew finds the entry stored under another instance.
template <class T>
class TUTypeStrId {
  static_assert(std::is_enum_v<T>, "the category of an identifier is an enumeration");

 public:
  using Category = T;

  T type{};
  std::string id;

  TUTypeStrId() = default;
  TUTypeStrId(T type, std::string id) : type(type), id(std::move(id)) {}

  bool Equals(const TUTypeStrId& other) const { return type == other.type && id == other.id; }
  size_t GetHashCode() const {
    const size_t h = std::hash<std::underlying_type_t<T>>{}(static_cast<std::underlying_type_t<T>>(type));
    return h ^ (std::hash<std::string>{}(id) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
  }
  friend bool operator==(const TUTypeStrId& a, const TUTypeStrId& b) { return &a == &b || a.Equals(b); }
  friend bool operator!=(const TUTypeStrId& a, const TUTypeStrId& b) { return !(a == b); }

  template <class V>
  void Reflect(V& v) {
    v("type", type);
    v("id", id);
  }
};

// Hash for an identifier type or any subclass of one (the inventories key on the subclass).
template <class K>
struct TUTypeStrIdHash {
  size_t operator()(const K& k) const { return k.GetHashCode(); }
};

}  // namespace Ovix::MoxaToolkit::Inventory

template <class T>
struct std::hash<Ovix::MoxaToolkit::Inventory::TUTypeStrId<T>>
    : Ovix::MoxaToolkit::Inventory::TUTypeStrIdHash<Ovix::MoxaToolkit::Inventory::TUTypeStrId<T>> {};
