#pragma once
#include <cstdint>

// Shared between the counter and the binary's operator new; thread-local and trivially
// initialised, so usable before main and from any thread (only the main thread reads it).
namespace alloc_hook_state {
inline thread_local int64_t count = 0;
inline thread_local int paused = 0;
inline bool counting = false;  // set once by the binary's operator new file at static init
}  // namespace alloc_hook_state
