/*
 * Turns run-time type information into what a ComponentType holds: readable names and a bit set of
 * the class and its public bases. ComponentTypeOf calls these helpers while it builds the
 * description of a class, and the registry indexes such descriptions by short and full name. The
 * index is shared by the whole program, so each access takes its mutex.
 */
#include "engine/core/component_type.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include <cxxabi.h>

#include "engine/core/debug.h"

namespace eng {

std::string DemangledName(const std::type_info& t) {
  int status = 0;
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : t.name();
  // The demangler allocates its result with malloc; on failure d is null, which free accepts.
  std::free(d);
  return out;
}

std::string ShortTypeName(const std::string& full) {
  // Strip namespaces but keep template arguments whole: "a::B<c::D>" → "B<c::D>".
  int depth = 0;
  size_t cut = 0;
  // In "a::B<c::D>" cut becomes 3 at the first colon; the inner "::" is at depth 1 and is passed
  // over.
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    char c = full[i];
    if (c == '<')
      ++depth;
    else if (c == '>')
      --depth;
    else if (depth == 0 && c == ':' && full[i + 1] == ':')
      cut = i + 2;
  }
  return full.substr(cut);
}

namespace {
void AddAncestry(const std::type_info& t, std::vector<uint64_t>& bits) {
  const uint32_t id = TypeIdOf(t);
  // Id 70 needs word 1, bit 6, so the vector grows to two words; IsA reads a missing word as "no".
  if (bits.size() <= id >> 6) bits.resize((id >> 6) + 1, 0);
  bits[id >> 6] |= uint64_t{1} << (id & 63);
  // The Itanium ABI's class descriptions list the direct bases; only public ones are reachable
  // by a cast.
  if (auto* si = dynamic_cast<const abi::__si_class_type_info*>(&t)) {
    // This description stands only for a single, public, non-virtual base, so no access check is
    // needed.
    AddAncestry(*si->__base_type, bits);
  } else if (auto* vmi = dynamic_cast<const abi::__vmi_class_type_info*>(&t)) {
    for (unsigned i = 0; i < vmi->__base_count; ++i)
      if (vmi->__base_info[i].__is_public_p()) AddAncestry(*vmi->__base_info[i].__base_type, bits);
  }
}
}  // namespace

std::vector<uint64_t> AncestryOf(const std::type_info& t) {
  std::vector<uint64_t> bits;
  AddAncestry(t, bits);
  return bits;
}

namespace {
struct Table {
  std::mutex mutex;
  std::map<std::string, const ComponentType*, std::less<>> byName;
};
// Type descriptions are immutable program facts; the table only indexes them by name.
Table& T() {
  static Table t;
  return t;
}
}  // namespace

void ComponentRegistry::Add(const ComponentType& type) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  // Only the address is stored, so the description must outlive its use through the table.
  auto [it, inserted] = t.byName.emplace(type.name, &type);
  // An equal index means the same class described at another address, which is no clash.
  if (!inserted && it->second != &type && it->second->index != type.index)
    Debug::LogError("Two component types share the name \"" + type.name + "\": " + it->second->fullName + " and " +
                    type.fullName + "; the first stays registered");
  t.byName.emplace(type.fullName, &type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
  auto& t = T();
  std::lock_guard lock(t.mutex);
  std::vector<const ComponentType*> out;
  // A namespaced type sits under two keys; matching the short name lists it once.
  for (auto& [n, ty] : t.byName)
    if (n == ty->name) out.push_back(ty);
  return out;
}

}  // namespace eng
