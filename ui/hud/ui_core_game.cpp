/*
 * Runs the race screen: Show fills the widgets from the match, then Update polls the score and
 * hands a change to OnScore. The quit button, the back key and a return of focus all lead to
 * TryQuit, which stops game time until the popup is answered. The match is looked up again at each
 * use and may be null.
 */
#include "ui/hud/ui_core_game.h"

#include "app/controller/app_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "match/core_controller.h"
#include "race/yields/score_controller.h"
#include "rider/movement/player_movement.h"
#include "toolkit/localization/language_io.h"

void UICoreGame::Awake() {
  if (eng::Button* b = quitButton.get()) b->onClick += eng::Bind(this, &UICoreGame::TryQuit);
  if (eng::Button* b = settingsButton.get()) b->onClick += eng::Bind(this, &UICoreGame::OpenSettings);
}

void UICoreGame::OnDestroy() {
  if (eng::Button* b = quitButton.get()) b->onClick -= eng::Bind(this, &UICoreGame::TryQuit);
  if (eng::Button* b = settingsButton.get()) b->onClick -= eng::Bind(this, &UICoreGame::OpenSettings);
}

CoreController* UICoreGame::Core() const { return appController ? appController->coreGame.get() : nullptr; }

void UICoreGame::OnSetup() {
  if (UILevelSectionsProgression* s = sectionsProgression.get()) s->Setup(appController);
}

void UICoreGame::Show() {
  UIMenu::Show();
  CoreController* core = Core();
  // The level being raced, from 1, at once: counting up from 0 showed "Level 0" first.
  if (auto* c = level.get())
    c->Init((core ? core->CurrentLevelIdx() : (appController ? appController->GetPlayerLevel() : 0)) + 1);
  if (auto* c = score.get()) c->Init(0);
  // Cleared with the counter, so the first difference Update sees counts from 0: a score of 12 is
  // then a gain of 12.
  shownScore_ = 0;
  if (UILevelSectionsProgression* s = sectionsProgression.get()) s->InitSections();
  if (UIStarsScores* s = stars.get(); s && core) s->ShowForCurrentLevel(core);
  if (UIInfoPlayer* i = infoPlayer.get(); i && core) i->SetPlayer(core->CurrentPlayer(), core->BestScore());
}

// The score is read once a frame rather than heard: one change per frame is all the screen
// shows, and the match's score record carries no event of its own yet.
void UICoreGame::OnApplicationFocus(bool focus) {
  if (focus) askQuitOnReturn_ = true;  // acted on in Update, after the game's own pause lifted
}

void UICoreGame::Update() {
  if (askQuitOnReturn_) {
    askQuitOnReturn_ = false;
    UIConfirmPopup* popup = quitConfirmPopup.get();
    // A popup already on screen is left alone; its own callbacks start time again.
    if (popup && !popup->gameObject().activeInHierarchy()) TryQuit();
  }
  CoreController* core = Core();
  ScoreController* sc = core ? core->scoreController.get() : nullptr;
  if (!sc) return;
  const int64_t now = sc->Score();
  if (now != shownScore_) {
    // Taken before shownScore_ moves: going from 30 to 45 gains 15, and OnScore then reads the
    // total 45 from the field.
    const int64_t gained = now - shownScore_;
    shownScore_ = now;
    OnScore(gained);
  }
}

void UICoreGame::OnScore(int64_t s) {
  if (auto* c = score.get()) c->SetTargetValue(shownScore_);
  if (UIStarsScores* st = stars.get()) st->UpdateScore(s > 0, shownScore_);
}

void UICoreGame::TryQuit() {
  UIConfirmPopup* popup = quitConfirmPopup.get();
  // Leave before time stops: without a popup, neither callback below could set the scale back to
  // 1.
  if (!popup) return;
  eng::Time::set_timeScale(0.0f);
  // The callback holds a reference it can test, as the answer may come after the controller is
  // gone.
  eng::ObjectRef<AppController> app(appController);
  popup->Show(
      [app] {
        eng::Time::set_timeScale(1.0f);
        if (app) app->QuitAfterInterstitial();
      },
      [] { eng::Time::set_timeScale(1.0f); });
}

bool UICoreGame::OnBack() {
  TryQuit();
  return true;
}

void UICoreGame::OpenSettings() {
  if (UISettings* s = settings.get()) s->Show();
}
