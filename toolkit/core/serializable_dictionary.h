#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "toolkit/core/serialization_callbacks.h"

namespace Ovix::MoxaToolkit {

// A hash map stored as two parallel lists `keys` and `values`. Enumeration (and so the stored
// order) is insertion order; erasing keeps the order of the rest. Base of the inventories and
// of the localisation tables, whose files are exactly these two lists.
template <class K, class V>
class SerializableDictionary : public ISerializationCallbackReceiver {
 public:
  using value_type = std::pair<K, V>;

  std::vector<K> keys;
  std::vector<V> values;

  SerializableDictionary() = default;
  SerializableDictionary(const SerializableDictionary&) = default;
  SerializableDictionary& operator=(const SerializableDictionary&) = default;
  SerializableDictionary(SerializableDictionary&&) noexcept = default;
  SerializableDictionary& operator=(SerializableDictionary&&) noexcept = default;

  // Before storing: the lists become the map's entries in enumeration order.
  void OnBeforeSerialize() override {
    keys.clear();
    values.clear();
    keys.reserve(entries_.size());
    values.reserve(entries_.size());
    for (const auto& [k, v] : entries_) {
      keys.push_back(k);
      values.push_back(v);
    }
  }

  // After loading: the map is rebuilt from the lists in order (a repeated key keeps its last
  // value). Lists of different lengths leave the map empty and throw.
  void OnAfterDeserialize() override {
    Clear();
    if (keys.size() != values.size())
      throw std::runtime_error("there are " + std::to_string(keys.size()) + " keys and " +
                               std::to_string(values.size()) +
                               " values after deserialization. Make sure that both key and value types are "
                               "serializable.");
    for (size_t i = 0; i < keys.size(); ++i) Set(keys[i], values[i]);
  }

  // Map operations.
  size_t Count() const { return entries_.size(); }
  bool ContainsKey(const K& k) const { return index_.count(k) != 0; }
  // Adds or replaces.
  void Set(const K& k, V v) {
    auto it = index_.find(k);
    if (it != index_.end()) {
      entries_[it->second].second = std::move(v);
      return;
    }
    index_.emplace(k, entries_.size());
    entries_.emplace_back(k, std::move(v));
  }
  // Adds a new key; false (nothing changes) when it is already there.
  bool Add(const K& k, V v) {
    if (ContainsKey(k)) return false;
    Set(k, std::move(v));
    return true;
  }
  bool TryGetValue(const K& k, V& out) const {
    auto it = index_.find(k);
    if (it == index_.end()) return false;
    out = entries_[it->second].second;
    return true;
  }
  const V* Find(const K& k) const {
    auto it = index_.find(k);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* Find(const K& k) {
    auto it = index_.find(k);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  // Inserts a default value when missing.
  V& operator[](const K& k) {
    if (V* v = Find(k)) return *v;
    Set(k, V{});
    return entries_.back().second;
  }
  bool Remove(const K& k) {
    auto it = index_.find(k);
    if (it == index_.end()) return false;
    const size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [key, i] : index_)
      if (i > at) --i;
    return true;
  }
  void Clear() {
    entries_.clear();
    index_.clear();
  }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }

  template <class Vis>
  void Reflect(Vis& v) {
    v("keys", keys);
    v("values", values);
  }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<K, size_t> index_;
};

}  // namespace Ovix::MoxaToolkit
