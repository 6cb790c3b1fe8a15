/*
 * Reports the allocation count, or -1 while counting is off, and nests driver pauses.
 */
#include "game/alloc_hook.h"

#include "game/alloc_hook_state.h"

namespace AllocHook {
int64_t Count() { return alloc_hook_state::counting ? alloc_hook_state::count : -1; }
void EnterDriver() { ++alloc_hook_state::paused; }
void LeaveDriver() { --alloc_hook_state::paused; }
}  // namespace AllocHook
