// The downslide binary's global operator new: counts the allocations of each thread for
// --stats. Linked into the binary only (test binaries count with their own).
#include <cstddef>
#include <cstdlib>
#include <new>

#include "game/alloc_hook_state.h"

namespace {
// The initialiser runs for its side effect: linking this file in raises the shared flag.
// Allocations made by earlier initialisers still count, because the counters need no code to set
// them up.
const bool g_counting = (alloc_hook_state::counting = true);

void* Allocate(std::size_t n, std::size_t align) {
  if (alloc_hook_state::paused == 0) ++alloc_hook_state::count;
  // malloc(0) may return null, which the check below would take for exhausted memory and throw.
  if (n == 0) n = 1;
  // aligned_alloc gets a size rounded up to a multiple of the alignment: 100 bytes at 64 become
  // 163 / 64 * 64 = 128. Plain new passes 0 and so takes malloc.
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
  // Allocate reports failure by throwing; an exception leaving this noexcept function would end
  // the program.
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
// free takes blocks from both malloc and aligned_alloc, so size and alignment can be ignored here.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
