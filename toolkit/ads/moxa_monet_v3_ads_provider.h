/*
 * Reports both kinds of video as not ready, so the controller answers Failed itself and passes no
 * show on. A show called directly also reports Failed before it returns. The ids and the debug
 * flag are plain settings that Reflect exposes under their own names.
 */
#pragma once
#include <string>

#include "toolkit/ads/i_ads_provider.h"

namespace Ovix::MoxaToolkit::Ads {

// The provider of a network the game does not ship: never ready, every show fails at once.
class MoxaMonetV3AdsProvider : public IAdsProvider {
 public:
  std::string rewardedPlacementId = "rewardedVideo";
  std::string simplePlacementId = "video";
  std::string bannerPlacementId = "banner";
  std::string androidGameId;
  std::string iosGameId;
  bool debugMode = false;

  // BannerReady is left to the base class, which also answers false.
  bool InterstitialReady() override { return false; }
  void ShowInterstitialAd(AdCallback callback) override {
    if (callback) callback(AdResult::Failed);
  }
  bool RewardedReady() override { return false; }
  void ShowRewardedAd(AdCallback callback) override {
    if (callback) callback(AdResult::Failed);
  }

  template <class V>
  void Reflect(V& v) {
    IAdsProvider::Reflect(v);
    v("rewardedPlacementId", rewardedPlacementId);
    v("simplePlacementId", simplePlacementId);
    v("bannerPlacementId", bannerPlacementId);
    v("androidGameId", androidGameId);
    v("iosGameId", iosGameId);
    v("debugMode", debugMode);
  }
};

}  // namespace Ovix::MoxaToolkit::Ads
