/*
 * Registers the concrete component types by class. IAdsProvider is abstract and is not among them,
 * so a new provider needs its own line here before it can be loaded.
 */
#include "toolkit/ads/register_ads.h"

#include "engine/core/component_type.h"
#include "toolkit/ads/ads_controller.h"
#include "toolkit/ads/fake_ads_provider.h"
#include "toolkit/ads/moxa_monet_v3_ads_provider.h"
#include "toolkit/ads/ui_fake_video_ad.h"

namespace Ovix::MoxaToolkit::Ads {

void RegisterAds() {
  eng::ComponentRegistry::Register<AdsController>();
  eng::ComponentRegistry::Register<FakeAdsProvider>();
  eng::ComponentRegistry::Register<MoxaMonetV3AdsProvider>();
  eng::ComponentRegistry::Register<UIFakeVideoAd>();
}

}  // namespace Ovix::MoxaToolkit::Ads
