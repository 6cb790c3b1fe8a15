/*
 * Answers the game's ad and consent requests on the spot and reports ads and games to the
 * publisher SDK. Where a request has a callback, it runs before the method returns, after any SDK
 * call. Cohort questions go to the provider, whose load and save functions the constructor ties to
 * the preferences. A game's start or finish is sent twice, as a game event and then as a
 * progression event.
 */
#include "profile/zindle/zindle_adapter.h"

#include <cmath>
#include <limits>

#include "engine/core/component_type.h"
#include "engine/core/debug.h"
#include "engine/core/prefs.h"

using Ovix::MoxaToolkit::ABTests::ToolkitABCohortProvider;

ZindleAdapter::ZindleAdapter(ToolkitABCohortProvider* provider, IPublisherSdk& sdk)
    : cohortProvider(provider), sdk_(sdk) {
  if (!sdk_.IsSocialInitialized()) sdk_.InitializeSocial();
  if (provider) {
    const std::string key(CURRENT_COHORT_SAVE_KEY);
    // The lambdas hold their own copy of the key and no pointer to the adapter, so they stay valid
    // if the provider outlives it.
    provider->Setup([key] { return eng::Prefs::GetString(key, ""); },
                    [key](const std::string& cohort) { eng::Prefs::SetString(key, cohort); });
  }
}

std::vector<std::string> ZindleAdapter::GetAbTests() {
  ToolkitABCohortProvider* p = cohortProvider.get();
  // The reference is resolved on each call; with no provider the answer is an empty list.
  return p ? p->GetAvailableCohorts() : std::vector<std::string>{};
}

std::string ZindleAdapter::GetPlayerCohort() {
  ToolkitABCohortProvider* p = cohortProvider.get();
  return p ? p->GetPlayerCohort() : std::string();
}

void ZindleAdapter::SetPlayerCohort(const std::optional<std::string>& cohortName) {
  if (ToolkitABCohortProvider* p = cohortProvider.get()) p->SetPlayerCohort(cohortName);
}

void ZindleAdapter::ShowRewardedVideo(const std::function<void(bool)>& callback,
                                      const std::optional<std::string>& rewardedType) {
  (void)rewardedType;
  sdk_.AdRequest("rewarded", "not_completed");
  if (callback) callback(false);
}

void ZindleAdapter::ShowInterstitial(const std::function<void()>& onComplete) {
  // Counts as completed at once, so a game flow that continues in onComplete is not held up.
  sdk_.AdRequest("interstitial", "completed");
  if (onComplete) onComplete();
}

void ZindleAdapter::OnGameStarted(const std::string& levelNumber, const ZindleProperties* properties) {
  sdk_.GameStarted(levelNumber, properties);
  sdk_.ProgressionEvent(ProgressionStatus::Start, "game", std::nullopt);
}

void ZindleAdapter::OnGameFinished(bool levelComplete, float score, const std::string& levelNumber,
                                   const ZindleProperties* properties) {
  sdk_.GameFinished(levelComplete, score, levelNumber, properties);
  // The game event above keeps the float as it is; this one takes a whole number, for failed games
  // too.
  sdk_.ProgressionEvent(levelComplete ? ProgressionStatus::Complete : ProgressionStatus::Fail, "game",
                        WholeScore(score));
}

// Cuts toward zero and clamps: 12.9 gives 12, -3.7 gives -3, and 3e9 gives 2147483647. NaN is
// caught first, as it would fail both range checks and reach the cast, which is undefined for it.
int32_t ZindleAdapter::WholeScore(float score) {
  if (std::isnan(score)) return 0;
  // A double holds both int32 limits exactly; a float would round 2147483647 up to 2147483648.
  const double whole = std::trunc(static_cast<double>(score));
  if (whole >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (whole <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(whole);
}

void ZindleAdapter::RequestGdprApplicability(const std::function<void(bool)>& callback) {
  // Consent rules do not apply with this SDK.
  if (callback) callback(false);
}

void ZindleAdapter::ShowGDPRSettings() {
  eng::Debug::LogError(eng::DemangledName(typeid(ZindleAdapter)) + " : " +
                       "Trying to show GDPR settings is not supported.");
}

void ZindleAdapter::ShowBanner() { sdk_.AdRequest("banner", "not_shown"); }

void ZindleAdapter::ShowCrossPromo() { sdk_.AdRequest("cross_promo", "not_shown"); }
