/*
 * Keeps one process-wide map from names to asset type descriptions, guarded by a mutex. Add tries
 * the type out on a throwaway instance before taking the lock, then stores its address; Find hands
 * that address out, so a registered AssetType has to outlive its users.
 */
#include "engine/serial/asset_registry.h"

#include <map>
#include <mutex>

#include "engine/core/debug.h"

namespace eng {

namespace {
struct Table {
  std::mutex mutex;
  std::map<std::string, const AssetType*, std::less<>> byName;
};
// Indexes immutable type descriptions by name; filled by explicit registration.
Table& T() {
  static Table t;
  return t;
}
}  // namespace

void AssetRegistry::Add(const AssetType& type) {
  {
    auto probe = type.create();
    JsonFieldList fields;
    type.collect(*probe, fields);
    CheckFieldNamesFree(fields, type.fullName);
  }
  auto& t = T();
  std::lock_guard lock(t.mutex);
  // emplace keeps an existing entry, so registering one type twice passes silently; differing type
  // indices reveal a real clash.
  auto [it, inserted] = t.byName.emplace(type.name, &type);
  if (!inserted && it->second->index != type.index)
    Debug::LogError("Two asset types share the name \"" + type.name + "\": " + it->second->fullName + " and " +
                    type.fullName + "; the first stays registered");
  t.byName.emplace(type.fullName, &type);
}

const AssetType* AssetRegistry::Find(std::string_view name) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second;
}

}  // namespace eng
