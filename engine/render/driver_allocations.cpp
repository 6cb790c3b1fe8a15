/*
 * Stores the hook pair that driver scopes read at entry and again at exit.
 */
#include "engine/render/driver_allocations.h"

namespace eng {

namespace {
DriverScopeHooks g_hooks;
}  // namespace

void SetDriverScopeHooks(DriverScopeHooks hooks) { g_hooks = hooks; }
const DriverScopeHooks& driverScopeHooks() { return g_hooks; }

}  // namespace eng
