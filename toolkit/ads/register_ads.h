#pragma once

namespace Ovix::MoxaToolkit::Ads {
// Makes the ad front, its providers and the placeholder video loadable from JSON.
void RegisterAds();
}  // namespace Ovix::MoxaToolkit::Ads
