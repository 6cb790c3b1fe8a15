/*
 * Runs the placeholder from a start time: Show stores the callback and the time, Update derives
 * gauge, countdown and end from the time elapsed, and Finish or Skip lead to Close. The showing_
 * flag guards both ways out, so a late press or a second call reports nothing.
 */
#include "toolkit/ads/ui_fake_video_ad.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "toolkit/localization/localization_manager.h"

namespace Ovix::MoxaToolkit::Ads {

using Localization::LocalizationManager;

void UIFakeVideoAd::Awake() {
  if (eng::GameObject* go = finishButton.get())
    if (auto* b = go->GetComponent<eng::Button>()) b->onClick.Add(eng::Bind(this, &UIFakeVideoAd::Finish));
  if (eng::GameObject* go = skipButton.get())
    if (auto* b = go->GetComponent<eng::Button>()) b->onClick.Add(eng::Bind(this, &UIFakeVideoAd::Skip));
}

void UIFakeVideoAd::Show(AdCallback onDone) {
  if (callback) {
    AdCallback previous = std::move(callback);
    callback = nullptr;
    previous(AdResult::Failed);
  }
  gameObject().SetActive(true);
  callback = std::move(onDone);
  showing_ = true;
  startTime = eng::Time::unscaledTime();
  if (eng::Image* gauge = gaugeImage.get()) gauge->fillAmount = 0;
  if (eng::GameObject* go = finishButton.get()) go->SetActive(false);
  if (eng::GameObject* go = skipButton.get()) go->SetActive(canSkip);
  // No countdown value is negative, so -1 forces the next call to write the text.
  shownSeconds_ = -1;
  ShowCountdown(static_cast<int>(std::ceil(std::max(duration, 0.0f))));
}

float UIFakeVideoAd::Progress() const {
  // A zero or negative duration counts as complete, which avoids the division and ends the video
  // on the first Update.
  if (duration <= 0) return 1;
  return (eng::Time::unscaledTime() - startTime) / duration;
}

void UIFakeVideoAd::Update() {
  if (!showing_) return;
  const float progress = Progress();
  if (eng::Image* gauge = gaugeImage.get()) gauge->fillAmount = std::clamp(progress, 0.0f, 1.0f);
  // For example, 1.2 s into 5 s the progress is 0.24, 3.8 s are left and the countdown shows 4.
  const float left = std::max(duration * (1 - progress), 0.0f);
  ShowCountdown(static_cast<int>(std::ceil(left)));
  if (progress < 1) return;
  if (autoClose) {
    Finish();
    return;
  }
  if (eng::GameObject* go = finishButton.get())
    if (!go->activeSelf()) go->SetActive(true);
}

// Formats only when the whole second changes, so a steady frame builds no string.
void UIFakeVideoAd::ShowCountdown(int secondsLeft) {
  eng::Text* text = countdownText.get();
  if (!text || secondsLeft == shownSeconds_) return;
  shownSeconds_ = secondsLeft;
  const std::string seconds = std::to_string(secondsLeft);
  const LocalizationManager* manager = LocalizationManager::Instance();
  text->text = manager && manager->CurrentLocale() ? manager->LocalizeFormat("ad_closes_in", {seconds}) : seconds;
}

void UIFakeVideoAd::Finish() {
  if (showing_) Close(AdResult::Finished);
}

void UIFakeVideoAd::Skip() {
  if (showing_ && canSkip) Close(AdResult::Skipped);
}

// State is cleared and the object hidden before the callback runs, so a callback that calls Show
// again starts a fresh video that is not closed afterwards.
void UIFakeVideoAd::Close(AdResult result) {
  showing_ = false;
  AdCallback done = std::move(callback);
  callback = nullptr;
  gameObject().SetActive(false);
  if (done) done(result);
}

}  // namespace Ovix::MoxaToolkit::Ads
