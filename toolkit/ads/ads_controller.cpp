/*
 * Routes ad requests to the single provider held by the controller, asking whether it is ready
 * before each show. A video request that cannot be passed on is answered Failed before the call
 * returns; otherwise the callback goes to the provider, which then owes the answer. Banner calls
 * carry no callback, so their failures reach only the log.
 */
#include "toolkit/ads/ads_controller.h"

#include "engine/core/debug.h"

namespace Ovix::MoxaToolkit::Ads {

namespace {
// Calling an empty std::function throws, so the test lets callers pass no callback.
void Report(const AdCallback& callback, AdResult result) {
  if (callback) callback(result);
}
}  // namespace

void AdsController::ShowVideoAd(const AdCallback& callback) {
  eng::Debug::Log("ShowVideoAd", this);
  IAdsProvider* p = provider.get();
  if (!p) {
    eng::Debug::LogError("No video provider defined", this);
    Report(callback, AdResult::Failed);
  } else if (p->InterstitialReady()) {
    p->ShowInterstitialAd(callback);
  } else {
    eng::Debug::Log("Interstitial ad provider not ready", this);
    Report(callback, AdResult::Failed);
  }
}

void AdsController::ShowRewardedAd(const AdCallback& callback) {
  eng::Debug::Log("ShowRewardedAd", this);
  IAdsProvider* p = provider.get();
  if (!p) {
    eng::Debug::LogError("No video provider defined", this);
    Report(callback, AdResult::Failed);
  } else if (p->RewardedReady()) {
    p->ShowRewardedAd(callback);
  } else {
    eng::Debug::Log("Rewarded ad provider not ready", this);
    Report(callback, AdResult::Failed);
  }
}

bool AdsController::RewardedVideoReady() {
  IAdsProvider* p = provider.get();
  // A missing provider counts as not ready, without an error in the log.
  return p && p->RewardedReady();
}

bool AdsController::BannerReady() {
  IAdsProvider* p = provider.get();
  return p && p->BannerReady();
}

void AdsController::ShowBanner() {
  eng::Debug::Log("ShowBanner", this);
  IAdsProvider* p = provider.get();
  if (!p)
    eng::Debug::LogError("No video provider defined", this);
  else if (p->BannerReady())
    p->ShowBanner();
  else
    eng::Debug::Log("Banner ad provider not ready", this);
}

void AdsController::HideBanner() {
  eng::Debug::Log("HideBanner", this);
  // Readiness is not asked here, so a banner that has stopped being ready can still be taken down.
  if (IAdsProvider* p = provider.get())
    p->HideBanner();
  else
    eng::Debug::LogError("No video provider defined", this);
}

}  // namespace Ovix::MoxaToolkit::Ads
