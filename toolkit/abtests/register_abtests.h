#pragma once

namespace Ovix::MoxaToolkit::ABTests {
// Makes the cohort provider, the features controller and their definitions loadable from JSON.
void RegisterABTests();
}  // namespace Ovix::MoxaToolkit::ABTests
