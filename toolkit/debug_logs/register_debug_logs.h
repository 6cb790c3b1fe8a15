#pragma once

namespace Ovix::MoxaToolkit {
// Makes the log viewer loadable from JSON.
void RegisterDebugLogs();
}  // namespace Ovix::MoxaToolkit
