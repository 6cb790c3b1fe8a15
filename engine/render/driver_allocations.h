#pragma once
// Internal to the renderer. SDL's EGL layer and the GL driver keep small allocations for the
// life of the process and unload the module that made them, so LeakSanitizer reports them with
// stacks it cannot name (and so cannot suppress). Allocations made while this scope is alive
// are not leak-checked; it wraps only calls into SDL and the driver.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
namespace eng {
using DriverAllocationScope = __lsan::ScopedDisabler;
}
#else
namespace eng {
struct DriverAllocationScope {
  DriverAllocationScope() {}  // user-provided ctor and dtor: a scope variable is not "unused"
  ~DriverAllocationScope() {}
};
}  // namespace eng
#endif
