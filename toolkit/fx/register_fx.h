#pragma once

namespace Ovix::MoxaToolkit {

// Component and asset types of the effects, for the loaders.
void RegisterFxTypes();

}  // namespace Ovix::MoxaToolkit
