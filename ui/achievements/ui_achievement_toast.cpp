/*
 * Queues the titles of completed achievements and steps through them on a timer. The tracker calls
 * Announce, which starts the first banner at once; Update counts it down and ShowNext moves on or
 * hides the panel.
 */
#include "ui/achievements/ui_achievement_toast.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "ui/achievements/achievement_texts.h"

void UIAchievementToast::Subscribe() {
  if (subscribed_) return;
  GameAchievementsController* tracker = achievements ? achievements.get() : GameAchievementsController::Instance();
  if (!tracker) return;
  // subscribed_ keeps the tracker actually used, so OnDestroy unbinds from that one.
  tracker->onAchievementDone.Add(eng::Bind(this, &UIAchievementToast::Announce));
  subscribed_.Reset(tracker);
}

// Early, so that what completes at the tracker's start is announced too.
void UIAchievementToast::Awake() {
  Subscribe();
  // If a banner is already up by now, hiding the panel would cut it off.
  if (!showing_)
    if (eng::GameObject* p = panel.get()) p->SetActive(false);
}

// Second try, for a tracker that couldn't be found in Awake.
void UIAchievementToast::Start() { Subscribe(); }

void UIAchievementToast::OnDestroy() {
  if (GameAchievementsController* t = subscribed_.get())
    t->onAchievementDone.Remove(eng::Bind(this, &UIAchievementToast::Announce));
}

void UIAchievementToast::Announce(const GameAchievementDef& def) {
  queue_.push_back(AchievementTitle(def));
  if (!showing_) ShowNext();
}

void UIAchievementToast::ShowNext() {
  // The queue is emptied only once all of it was shown; until then next_ just moves along.
  if (next_ >= queue_.size()) {
    showing_ = false;
    queue_.clear();
    next_ = 0;
    if (eng::GameObject* p = panel.get()) p->SetActive(false);
    return;
  }
  shown_ = queue_[next_++];
  showing_ = true;
  left_ = duration;
  if (auto* t = title.get()) t->set_text(shown_);
  if (eng::GameObject* p = panel.get()) p->SetActive(true);
  sound.Play(&transform());
}

void UIAchievementToast::Update() {
  if (!showing_) return;
  left_ -= eng::Time::unscaledDeltaTime();
  if (left_ <= 0) ShowNext();
}
