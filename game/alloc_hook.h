#pragma once
#include <cstdint>

// The game binary counts the main thread's heap allocations for --stats through its own global
// operator new (game/alloc_hook_new.cpp, linked into the binary only; test binaries have their
// own). Count() is -1 where that operator is not linked.
namespace AllocHook {
int64_t Count();
// Allocations inside the GL driver's calls are not ours: the renderer brackets them.
void EnterDriver();
void LeaveDriver();
}  // namespace AllocHook
