#include "ui/saga_map/ui_saga_map_button.h"

#include "app/controller/app_controller.h"
#include "engine/core/game_object.h"

void UISagaMapButton::Awake() {
  if (eng::Button* b = button.get()) b->onClick += eng::Bind(this, &UISagaMapButton::OnClick);
}

void UISagaMapButton::OnDestroy() {
  if (eng::Button* b = button.get()) b->onClick -= eng::Bind(this, &UISagaMapButton::OnClick);
}

void UISagaMapButton::Setup(AppController* app, int64_t index, bool transition, bool showStarsChange) {
  app_ = app;
  levelIndex_ = index;
  if (auto* n = num.get()) n->Init(index + 1);
  const int64_t c = app ? app->GetPlayerLevel() : 0;
  const int64_t s = app ? app->selectedPlayerLevel : 0;
  const bool justFinished = index == c - 1;
  // The level whose stars may animate is the one just played.
  const bool starsLevel = s == c ? justFinished : index == s;
  if (eng::Animator* a = anim.get()) {
    a->set_enabled(true);
    // A pooled copy may come back in any state: start again from the locked look (a rebind
    // would validate the controller again for every button).
    a->ResetTrigger("Transition");
    a->Play("Locked");
    const bool transitionPlays = justFinished && transition;
    if (transitionPlays) a->SetTrigger("Transition");
    a->SetBool("Current", index == c);
    a->SetBool("Finished", index < c && !transitionPlays);
  }
  // Locked levels cannot be played yet.
  if (eng::Button* b = button.get()) b->set_interactable(index <= c);
  if (UIStarsScores* st = stars.get()) {
    // A pooled copy keeps the stars of the level it showed last: the stars that may animate
    // start from none, as on a new copy, so the earned ones play their change.
    if (showStarsChange && starsLevel)
      for (auto& star : st->stars)
        if (star) star->SetOn(false, false);
    if (app)
      st->ShowForLevel(*app, static_cast<int>(index), showStarsChange && starsLevel);
    else
      st->ShowStarsCount(0, false);
  }
}

void UISagaMapButton::OnClick() {
  AppController* app = app_;
  if (!app || levelIndex_ < 0 || levelIndex_ > app->GetPlayerLevel()) return;
  // The level is prepared behind the menu, then the race starts on it.
  if (levelIndex_ != app->selectedPlayerLevel) app->SetLevel(levelIndex_);
  app->Go(levelIndex_);
}

void UISagaMapButton::StopAnimForOpti() { StartCoroutine(StopAnimAtEndOfFrame()); }

eng::Routine UISagaMapButton::StopAnimAtEndOfFrame() {
  co_await eng::WaitForEndOfFrame();
  if (eng::Animator* a = anim.get()) a->set_enabled(false);
}
