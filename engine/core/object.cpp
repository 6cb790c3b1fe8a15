#include "engine/core/object.h"

#include <cstdlib>
#include <limits>
#include <new>
#include <thread>

#include "engine/core/check.h"

namespace eng {

namespace {
// Ids and slots are main-thread state; objects are never made elsewhere.
int g_nextId = 1;

// The thread that makes the first object.
bool OnMainThread() {
  static const std::thread::id main = std::this_thread::get_id();
  return std::this_thread::get_id() == main;
}

constexpr uint32_t kNoSlot = 0;

uint32_t AcquireSlot() {
  detail::HandleTable& t = detail::g_handles;
  if (t.freeHead != kNoSlot) {
    uint32_t s = t.freeHead;
    t.freeHead = t.slots[s].nextFree;
    return s;
  }
  if (t.size == t.capacity) {
    // Grown by hand and never freed: handles are read during static destruction too. The
    // first block replaces the constant null slot.
    uint32_t cap = t.capacity < 1024 ? 1024 : t.capacity * 2;
    DS_ASSERT(cap > t.capacity, "object handle table overflow");
    auto* grown = static_cast<detail::HandleSlot*>(std::malloc(sizeof(detail::HandleSlot) * cap));
    if (!grown) throw std::bad_alloc();
    for (uint32_t i = 0; i < t.size; ++i) grown[i] = t.slots[i];
    if (t.slots != &detail::g_nullSlot) std::free(t.slots);
    t.slots = grown;
    t.capacity = cap;
  }
  uint32_t s = t.size++;
  t.slots[s] = {1, kNoSlot};
  return s;
}

void ReleaseSlot(uint32_t s) {
  detail::HandleTable& t = detail::g_handles;
  uint32_t& gen = t.slots[s].generation;
  ++gen;
  // A slot whose generation would wrap is retired rather than risk an old handle reviving.
  if (gen == std::numeric_limits<uint32_t>::max()) return;
  t.slots[s].nextFree = t.freeHead;
  t.freeHead = s;
}
}  // namespace

namespace detail {
ObjectHandle AcquireHandle() {
  uint32_t s = AcquireSlot();
  return {s, g_handles.slots[s].generation};
}
void ReleaseHandle(ObjectHandle h) {
  if (h.alive()) ReleaseSlot(h.slot);
}
}  // namespace detail

Object::Object() {
  DS_ASSERT(OnMainThread(), "objects are made on the main thread");
  instanceId_ = g_nextId++;
  handle_ = detail::AcquireHandle();
}

Object::~Object() { Kill(); }

void Object::Kill() { detail::ReleaseHandle(handle_); }

}  // namespace eng
