#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "profile/zindle/i_zindle.h"
#include "profile/zindle/publisher_sdk.h"
#include "toolkit/abtests/toolkit_ab_cohort_provider.h"

// Binds IZindle to the SDKs. The publisher's SDK offers no rewarded video: interstitials
// complete at once, rewarded videos report not completed, banners and cross-promotion show
// nothing. Each request is still reported to the SDK.
class ZindleAdapter : public IZindle {
 public:
  static constexpr std::string_view CURRENT_COHORT_SAVE_KEY = "Ovix_ZindleAdapter_Current_Cohort";

  // Initialises the social SDK once and hands the cohort provider the key-value store.
  ZindleAdapter(Ovix::MoxaToolkit::ABTests::ToolkitABCohortProvider* cohortProvider, IPublisherSdk& sdk);

  std::vector<std::string> GetAbTests() override;
  std::string GetPlayerCohort() override;
  void SetPlayerCohort(const std::optional<std::string>& cohortName) override;
  bool IsRewardedVideoAvailable() override { return true; }
  void ShowRewardedVideo(const std::function<void(bool)>& callback,
                         const std::optional<std::string>& rewardedType = std::nullopt) override;
  void ShowInterstitial(const std::function<void()>& onComplete) override;
  void OnGameStarted(const std::string& levelNumber, const ZindleProperties* properties = nullptr) override;
  void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                      const ZindleProperties* properties = nullptr) override;
  void RequestGdprApplicability(const std::function<void(bool)>& callback) override;
  void ShowGDPRSettings() override;
  void ShowGDPRBanner() override {}
  void ShowBanner() override;
  void ShowCrossPromo() override;
  void HideCrossPromo() override {}

  void SetBuildVersion(const std::string& version) { sdk_.SetBuildVersion(version); }
  // The score as the analytics SDK takes it: a whole number, fraction dropped, saturated.
  static int32_t WholeScore(float score);

  eng::ObjectRef<Ovix::MoxaToolkit::ABTests::ToolkitABCohortProvider> cohortProvider;

 private:
  IPublisherSdk& sdk_;
};
