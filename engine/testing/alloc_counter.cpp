/*
 * Replaces the global operator new and delete so that heap allocations can be counted per thread.
 * The new operators defined here go through Allocate, which adds to thread-local totals unless
 * counting is paused. The deletes subtract nothing, so the totals tell what was allocated, not
 * what is still live. AllocationCounter remembers the totals at its start and reports the
 * difference.
 */
#include "engine/testing/alloc_counter.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
// Thread-local and trivially initialised, so they are usable before main and from any thread.
thread_local int64_t t_count = 0;
thread_local int64_t t_bytes = 0;
thread_local int t_paused = 0;

void* Allocate(std::size_t n, std::size_t align) {
  if (t_paused == 0) {
    ++t_count;
    t_bytes += static_cast<int64_t>(n);
  }
  // malloc(0) may return null, which would look like a failure below. The request was already
  // counted, with zero bytes.
  if (n == 0) n = 1;
  // aligned_alloc is given a multiple of the alignment: 40 bytes aligned to 32 become 64, though
  // 40 were counted. Plain new passes 0 and so takes malloc; free accepts memory from both.
  void* p =
      align > alignof(std::max_align_t) ? std::aligned_alloc(align, (n + align - 1) / align * align) : std::malloc(n);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n, 0); }
void* operator new[](std::size_t n) { return Allocate(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return Allocate(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return Allocate(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n, 0);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n, 0);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace eng::testing {

AllocationCounter::AllocationCounter() : startCount_(t_count), startBytes_(t_bytes) {}
int64_t AllocationCounter::allocations() const { return t_count - startCount_; }
int64_t AllocationCounter::bytes() const { return t_bytes - startBytes_; }
void AllocationCounter::Restart() {
  startCount_ = t_count;
  startBytes_ = t_bytes;
}

// A depth and not a flag, so nested scopes resume counting only when the outermost one ends.
UncountedScope::UncountedScope() { ++t_paused; }
UncountedScope::~UncountedScope() { --t_paused; }

}  // namespace eng::testing
