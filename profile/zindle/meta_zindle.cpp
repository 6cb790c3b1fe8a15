#include "profile/zindle/meta_zindle.h"

#include "profile/zindle/publisher_sdk_service.h"
#include "toolkit/abtests/ab_features.h"
#include "toolkit/abtests/ab_features_controller.h"

using Ovix::MoxaToolkit::ABTests::ABFeatures;
using Ovix::MoxaToolkit::ABTests::ABFeaturesController;

void MetaZindle::AwakeInstance() { Source(); }

ZindleAdapter& MetaZindle::Source() {
  if (!source_) source_ = std::make_unique<ZindleAdapter>(cohortProvider.get(), PublisherSdk::Get());
  return *source_;
}

// The switches of the ad kinds the SDK cannot serve are looked up all the same, so that the
// cohort is resolved (and drawn) on the same calls as with an SDK that serves them.
void MetaZindle::LookUpFeature(std::string_view id) {
  if (ABFeaturesController* features = ABFeaturesController::Instance()) features->IsFeatureActive(id);
}

bool MetaZindle::IsRewardedVideoAvailable() {
  ABFeaturesController* features = ABFeaturesController::Instance();
  if (!features || !features->IsFeatureActive(ABFeatures::Ads_Rewarded)) return false;
  if (Ovix::MoxaToolkit::Ads::AdsController* front = ads.get()) return front->RewardedVideoReady();
  return Source().IsRewardedVideoAvailable();
}

void MetaZindle::ShowRewardedVideo(const std::function<void(bool)>& callback,
                                   const std::optional<std::string>& rewardedType) {
  using Ovix::MoxaToolkit::Ads::AdResult;
  Ovix::MoxaToolkit::Ads::AdsController* front = ads.get();
  if (!front || !front->RewardedVideoReady()) {
    Source().ShowRewardedVideo(callback, rewardedType);
    return;
  }
  // The placeholder answers later, once watched or skipped; the caller may be gone by then.
  front->ShowRewardedAd([callback](AdResult result) {
    const bool completed = result == AdResult::Finished;
    PublisherSdk::Get().AdRequest("rewarded", completed                     ? "completed"
                                              : result == AdResult::Skipped ? "skipped"
                                                                            : "failed");
    if (callback) callback(completed);
  });
}

void MetaZindle::ShowInterstitial(const std::function<void()>& onComplete) {
  LookUpFeature(ABFeatures::Ads_Interstitials);
  Source().ShowInterstitial(onComplete);
}

void MetaZindle::ShowBanner() {
  LookUpFeature(ABFeatures::Ads_Banner);
  Source().ShowBanner();
}

void MetaZindle::ShowCrossPromo() {
  LookUpFeature(ABFeatures::Ads_Cross_Promotion);
  Source().ShowCrossPromo();
}
