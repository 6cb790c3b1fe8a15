#pragma once
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "toolkit/ads/ad_result.h"
#include "toolkit/ads/i_ads_provider.h"

namespace Ovix::MoxaToolkit::Ads {

// Front of the ad providers: every request gets an answer, Failed when nothing can show.
class AdsController : public eng::Behaviour {
 public:
  eng::ObjectRef<IAdsProvider> provider;

  void ShowVideoAd(const AdCallback& callback);
  void ShowRewardedAd(const AdCallback& callback);
  bool RewardedVideoReady();
  bool BannerReady();
  void ShowBanner();
  void HideBanner();

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
    v("provider", provider);
  }
};

}  // namespace Ovix::MoxaToolkit::Ads
