/*
 * Hands each request to its placeholder video and moves the callback along with it. An unset
 * placeholder is answered Failed at once, so a show without a readiness check still gets its
 * answer.
 */
#include "toolkit/ads/fake_ads_provider.h"

namespace Ovix::MoxaToolkit::Ads {

namespace {
void ShowOrFail(UIFakeVideoAd* ad, AdCallback callback) {
  if (ad)
    ad->Show(std::move(callback));
  else if (callback)
    callback(AdResult::Failed);
}
}  // namespace

void FakeAdsProvider::ShowInterstitialAd(AdCallback callback) { ShowOrFail(fakeVideoAdObj.get(), std::move(callback)); }
void FakeAdsProvider::ShowRewardedAd(AdCallback callback) {
  ShowOrFail(fakeRewardedVideoAdObj.get(), std::move(callback));
}

}  // namespace Ovix::MoxaToolkit::Ads
