/*
 * Resolves a reference path one segment at a time: the first segment picks a field by name, and
 * that field's assignRef takes the rest.
 */
#include "engine/core/reflect.h"

#include <algorithm>

#include "engine/core/debug.h"

namespace eng {

void detail::LogHookFailure(const char* what) { Debug::LogException(what); }

std::optional<size_t> detail::ParseIndex(const std::string& seg) {
  // Eighteen decimal digits fit a 64-bit size_t, so the accumulation below cannot wrap.
  if (seg.empty() || seg.size() > 18) return std::nullopt;
  size_t i = 0;
  for (char c : seg) {
    if (c < '0' || c > '9') return std::nullopt;
    i = i * 10 + static_cast<size_t>(c - '0');
  }
  return i;
}

RefAssign AssignFieldRef(const FieldList& fields, const std::string* path, size_t n, Object* target) {
  if (n == 0) return RefAssign::Gone;
  auto f = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& fi) { return path[0] == fi.name; });
  if (f == fields.end()) return RefAssign::Gone;
  return f->ops->assignRef(f->ptr, path + 1, n - 1, target);
}

}  // namespace eng
