#pragma once

namespace Ovix::MoxaToolkit::Localization {
// Makes the manager, the localised text and the locale tables loadable from JSON.
void RegisterLocalization();
}  // namespace Ovix::MoxaToolkit::Localization
