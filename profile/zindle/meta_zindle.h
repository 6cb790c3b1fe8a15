#pragma once
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/reflect_refs.h"
#include "profile/zindle/i_zindle.h"
#include "profile/zindle/zindle_adapter.h"
#include "toolkit/abtests/toolkit_ab_cohort_provider.h"
#include "toolkit/ads/ads_controller.h"
#include "toolkit/core/unique_instance.h"

// The scene's door to the SDKs: forwards to its ZindleAdapter and puts the A/B feature
// switches ("Ads_Rewarded", ...) in front of the ad requests. Rewarded videos go to `ads` when
// it has one ready (the desktop's on-screen placeholder): only a video watched to the end
// reports completed. Without one, the publisher SDK's answer (never completed) stands.
class MetaZindle : public Ovix::MoxaToolkit::UniqueInstance<MetaZindle>, public IZindle {
 public:
  eng::ObjectRef<Ovix::MoxaToolkit::ABTests::ToolkitABCohortProvider> cohortProvider;
  eng::ObjectRef<Ovix::MoxaToolkit::Ads::AdsController> ads;

  std::vector<std::string> GetAbTests() override { return Source().GetAbTests(); }
  std::string GetPlayerCohort() override { return Source().GetPlayerCohort(); }
  void SetPlayerCohort(const std::optional<std::string>& cohortName) override { Source().SetPlayerCohort(cohortName); }
  // Only when the "Ads_Rewarded" switch is on for the player.
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(const std::function<void(bool)>& callback,
                         const std::optional<std::string>& rewardedType = std::nullopt) override;
  void ShowInterstitial(const std::function<void()>& onComplete) override;
  void OnGameStarted(const std::string& levelNumber, const ZindleProperties* properties = nullptr) override {
    Source().OnGameStarted(levelNumber, properties);
  }
  void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                      const ZindleProperties* properties = nullptr) override {
    Source().OnGameFinished(levelComplete, score, levelNumber, properties);
  }
  void RequestGdprApplicability(const std::function<void(bool)>& callback) override {
    Source().RequestGdprApplicability(callback);
  }
  void ShowGDPRSettings() override { Source().ShowGDPRSettings(); }
  void ShowGDPRBanner() override { Source().ShowGDPRBanner(); }
  void ShowBanner() override;
  void ShowCrossPromo() override;
  void HideCrossPromo() override { Source().HideCrossPromo(); }
  void OnGameInteractable() {}

  // The build version text for the analytics SDK ("major.minor" of the version record); the
  // application controller passes it once it has read the record.
  void SetBuildVersion(const std::string& versionName) { Source().SetBuildVersion(versionName); }
  ZindleAdapter* source() const { return source_.get(); }

  template <class V>
  void Reflect(V& v) {
    UniqueInstance<MetaZindle>::Reflect(v);
    v("cohortProvider", cohortProvider);
    v("ads", ads);
  }

 protected:
  void AwakeInstance() override;

 private:
  // Made at creation; a call before that (an inactive scene object) makes it then.
  ZindleAdapter& Source();
  void LookUpFeature(std::string_view id);
  std::unique_ptr<ZindleAdapter> source_;
};
