/*
 * Sets the contract the controller relies on: readiness is asked first, then a show takes the
 * callback by value, so a provider can keep it until the outcome is known.
 */
#pragma once
#include "engine/core/component.h"
#include "toolkit/ads/ad_result.h"

namespace Ovix::MoxaToolkit::Ads {

// One source of ads behind the AdsController.
class IAdsProvider : public eng::Behaviour {
 public:
  virtual bool InterstitialReady() = 0;
  virtual void ShowInterstitialAd(AdCallback callback) = 0;
  virtual bool RewardedReady() = 0;
  virtual void ShowRewardedAd(AdCallback callback) = 0;
  // Banners are optional; without overrides they are never ready and the calls do nothing.
  virtual bool BannerReady() { return false; }
  virtual void ShowBanner() {}
  virtual void HideBanner() {}

  template <class V>
  void Reflect(V& v) {
    eng::Behaviour::Reflect(v);
  }
};

}  // namespace Ovix::MoxaToolkit::Ads
