#pragma once

namespace Ovix::MoxaToolkit::Pooling {
// Makes the pooling components loadable from JSON by their type names.
void RegisterPoolingComponents();
}  // namespace Ovix::MoxaToolkit::Pooling
