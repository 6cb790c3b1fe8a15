#pragma once

namespace Ovix::MoxaToolkit {
// Makes the utility components and the rating configuration loadable from JSON.
void RegisterToolkitUtils();
}  // namespace Ovix::MoxaToolkit
