#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "profile/zindle/publisher_sdk.h"

// Every ad, analytics, consent and A/B question the game asks. Answers come back through the
// callbacks, synchronously; no caller waits.
class IZindle {
 public:
  virtual ~IZindle() = default;

  virtual std::vector<std::string> GetAbTests() = 0;
  virtual std::string GetPlayerCohort() = 0;
  // No value forgets the cohort (a data reset): the next request draws a new one.
  virtual void SetPlayerCohort(const std::optional<std::string>& cohortName) = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo(const std::function<void(bool)>& callback,
                                 const std::optional<std::string>& rewardedType = std::nullopt) = 0;
  virtual void ShowInterstitial(const std::function<void()>& onComplete) = 0;
  virtual void OnGameStarted(const std::string& levelNumber, const ZindleProperties* properties = nullptr) = 0;
  virtual void OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                              const ZindleProperties* properties = nullptr) = 0;
  virtual void RequestGdprApplicability(const std::function<void(bool)>& callback) = 0;
  virtual void ShowGDPRSettings() = 0;
  virtual void ShowGDPRBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void ShowCrossPromo() = 0;
  virtual void HideCrossPromo() = 0;
};
