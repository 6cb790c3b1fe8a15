#include "engine/core/type_id.h"

#include <cstddef>
#include <mutex>

#include "engine/core/check.h"

namespace eng {

namespace {
// An open-addressed table in static storage: handing out an id never allocates, so the first
// lookup of a type may happen inside a frame that must not allocate.
constexpr size_t kCapacity = 4096;
struct Entry {
  const std::type_info* type;
  uint32_t id;
};
Entry g_entries[kCapacity];
uint32_t g_count = 0;
std::mutex g_mutex;
}  // namespace

uint32_t TypeIdOf(const std::type_info& t) {
  // Reached once per type (TypeId<T> keeps the answer), so the lock stays off every per-frame
  // path.
  std::lock_guard lock(g_mutex);
  for (size_t i = t.hash_code() & (kCapacity - 1);; i = (i + 1) & (kCapacity - 1)) {
    Entry& e = g_entries[i];
    if (!e.type) {
      DS_ASSERT(g_count < kCapacity / 2, "too many distinct types asked for their TypeId");
      e = Entry{&t, g_count++};
      return e.id;
    }
    if (*e.type == t) return e.id;
  }
}

}  // namespace eng
