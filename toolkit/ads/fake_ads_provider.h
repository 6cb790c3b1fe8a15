/*
 * Treats a set reference as readiness, so a placeholder already on screen still counts as ready,
 * and showing it again answers the waiting request Failed. Banners keep the base class behaviour:
 * never ready, nothing shown.
 */
#pragma once
#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "toolkit/ads/i_ads_provider.h"
#include "toolkit/ads/ui_fake_video_ad.h"

namespace Ovix::MoxaToolkit::Ads {

// Shows the on-screen placeholder videos: ready when the matching placeholder is set.
class FakeAdsProvider : public IAdsProvider {
 public:
  // Independent of the rewarded one: with only this set, rewarded requests are not ready.
  eng::ObjectRef<UIFakeVideoAd> fakeVideoAdObj;
  eng::ObjectRef<UIFakeVideoAd> fakeRewardedVideoAdObj;

  bool InterstitialReady() override { return static_cast<bool>(fakeVideoAdObj); }
  void ShowInterstitialAd(AdCallback callback) override;
  bool RewardedReady() override { return static_cast<bool>(fakeRewardedVideoAdObj); }
  void ShowRewardedAd(AdCallback callback) override;

  template <class V>
  void Reflect(V& v) {
    IAdsProvider::Reflect(v);
    v("fakeVideoAdObj", fakeVideoAdObj);
    v("fakeRewardedVideoAdObj", fakeRewardedVideoAdObj);
  }
};

}  // namespace Ovix::MoxaToolkit::Ads
