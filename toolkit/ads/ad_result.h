#pragma once
#include <functional>

namespace Ovix::MoxaToolkit::Ads {

enum class AdResult { Finished = 0, Skipped = 1, Failed = 2 };

// Called once per ad request, on the main thread.
using AdCallback = std::function<void(AdResult)>;

}  // namespace Ovix::MoxaToolkit::Ads
