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
  return features && features->IsFeatureActive(ABFeatures::Ads_Rewarded) && Source().IsRewardedVideoAvailable();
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
