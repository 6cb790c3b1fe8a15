#pragma once
// Internal to the renderer, around calls into SDL and the GL driver only.
//  - SDL's EGL layer and the GL driver keep small allocations for the life of the process and
//    unload the module that made them, so LeakSanitizer reports them with stacks it cannot name
//    (and so cannot suppress): they are not leak-checked inside the scope.
//  - Allocation-counting tests install hooks that leave the driver's allocations out of their
//    count (our code must allocate nothing in a steady frame; the driver is not ours).
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace eng {

struct DriverScopeHooks {
  void (*enter)() = nullptr;
  void (*leave)() = nullptr;
};
// Process-wide, like the log sinks; tests set it before the frames they count.
void SetDriverScopeHooks(DriverScopeHooks hooks);
const DriverScopeHooks& driverScopeHooks();

class DriverAllocationScope {
 public:
  DriverAllocationScope() {
    if (auto f = driverScopeHooks().enter) f();
  }
  ~DriverAllocationScope() {
    if (auto f = driverScopeHooks().leave) f();
  }
  DriverAllocationScope(const DriverAllocationScope&) = delete;
  DriverAllocationScope& operator=(const DriverAllocationScope&) = delete;

 private:
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler lsan_;
#endif
};

}  // namespace eng
