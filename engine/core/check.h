#pragma once
// DS_ASSERT guards programmer errors. Unlike assert() it stays on in every build we test and ship
// (Release defines NDEBUG); define DS_DISABLE_ASSERTS to compile the checks out.

namespace eng::detail {
[[noreturn]] void AssertFailed(const char* expr, const char* message, const char* file, int line);
}  // namespace eng::detail

#ifdef DS_DISABLE_ASSERTS
#define DS_ASSERT(cond, message) ((void)0)
#else
#define DS_ASSERT(cond, message) ((cond) ? (void)0 : ::eng::detail::AssertFailed(#cond, message, __FILE__, __LINE__))
#endif
