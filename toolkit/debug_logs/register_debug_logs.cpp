/*
 * Registers the log viewer component under its C++ type; call before loading objects that use it.
 */
#include "toolkit/debug_logs/register_debug_logs.h"

#include "engine/serial/register_component.h"
#include "toolkit/debug_logs/logs_display.h"

namespace Ovix::MoxaToolkit {

void RegisterDebugLogs() { eng::RegisterComponent<LogsDisplay>(); }

}  // namespace Ovix::MoxaToolkit
