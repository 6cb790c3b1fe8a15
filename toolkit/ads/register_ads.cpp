/*
 * Registers the ads front, both ad providers and the placeholder video as components, by concrete
 * type, so each further provider needs its own line here.
 */
#include "toolkit/ads/register_ads.h"

#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"
#include "toolkit/ads/ads_controller.h"
#include "toolkit/ads/fake_ads_provider.h"
#include "toolkit/ads/moxa_monet_v3_ads_provider.h"
#include "toolkit/ads/ui_fake_video_ad.h"

namespace Ovix::MoxaToolkit::Ads {

void RegisterAds() {
  eng::RegisterComponent<AdsController>();
  eng::RegisterComponent<FakeAdsProvider>();
  eng::RegisterComponent<MoxaMonetV3AdsProvider>();
  eng::RegisterComponent<UIFakeVideoAd>();
}

}  // namespace Ovix::MoxaToolkit::Ads
