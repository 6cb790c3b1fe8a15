/*
 * Drives the main menu: fills it when shown, keeps the level counter in step with the selected
 * level, and starts a race, opens the settings or asks before quitting. Show takes its figures
 * from the application controller and raises onShownAndSetup last, so listeners find the menu
 * filled. Update touches only the level and its stars.
 */
#include "ui/menus/ui_main_menu.h"

#include <string>

#include "app/controller/app_controller.h"
#include "app/controller/version_data.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "ui/menus/zindle_of.h"

namespace {
// The build, then the player's A/B cohort when there is one (asking draws it on first launch).
std::string VersionLine(const VersionData& v, IZindle* zindle) {
  std::string line = v.GetVersionLongName();
  if (zindle)
    if (std::string cohort = zindle->GetPlayerCohort(); !cohort.empty()) line += " (" + cohort + ")";
  return line;
}
}  // namespace

void UIMainMenu::Awake() {
  if (eng::Button* b = playButton.get()) b->onClick += eng::Bind(this, &UIMainMenu::StartGame);
  if (eng::Button* b = settingsButton.get()) b->onClick += eng::Bind(this, &UIMainMenu::OpenSettings);
}

void UIMainMenu::OnDestroy() {
  if (eng::Button* b = playButton.get()) b->onClick -= eng::Bind(this, &UIMainMenu::StartGame);
  if (eng::Button* b = settingsButton.get()) b->onClick -= eng::Bind(this, &UIMainMenu::OpenSettings);
}

void UIMainMenu::OnEnable() {
  UIMenu::OnEnable();
  // Told once for this menu, however often it is enabled again.
  if (interactableTold_) return;
  interactableTold_ = true;
  StartCoroutine(TellInteractable());
}

eng::Routine UIMainMenu::TellInteractable() {
  co_await eng::WaitForSeconds(0.1f);
  if (MetaZindle* z = MetaZindle::Instance()) z->OnGameInteractable();
}

void UIMainMenu::OnSetup() {
  if (UISagaMap* m = map.get()) m->Setup(appController);
}

bool UIMainMenu::OnBack() {
  UIConfirmPopup* popup = quitConfirmPopup.get();
  // Without a popup, or on a mobile platform, the base menu decides what the back key does.
  if (!popup || eng::Platform::isMobilePlatform()) return UIMenu::OnBack();
  // The question is already open: false leaves the key unhandled here instead of showing the popup
  // again.
  if (popup->gameObject().activeInHierarchy()) return false;
  // The empty cancel action matters: without one the popup would not show its cancel button.
  popup->Show([] { eng::World::Get().RequestQuit(); }, [] {});
  return true;
}

void UIMainMenu::Update() {
  AppController* app = appController;
  auto* c = level.get();
  // Compared as displayed, so selected level 4 is checked against 5. Without this test the counter
  // and stars would be set again every frame.
  if (app && c && c->targetValue() != app->GetSelectedLevel() + 1) {
    c->Init(app->GetSelectedLevel() + 1);
    if (UIStarsScores* st = levelStars.get()) st->ShowForLevel(*app, static_cast<int>(app->GetSelectedLevel()), false);
  }
}

void UIMainMenu::Show() {
  UIMenu::Show();
  // Progress animates only on later shows.
  if (UISagaMap* m = map.get()) m->Refresh(!firstShow_);
  AppController* app = appController;
  if (auto* t = version.get())
    if (VersionData* v = VersionUtils::GetVersionData()) t->set_text(VersionLine(*v, ZindleOf(app)));
  if (app) {
    if (auto* c = bestScore.get()) c->Init(app->GetBestScore());
    // The level the play button starts, shown from 1.
    if (auto* c = level.get()) c->Init(app->GetSelectedLevel() + 1);
    if (UIStarsScores* st = levelStars.get()) st->ShowForLevel(*app, static_cast<int>(app->GetSelectedLevel()), false);
    if (auto* u = uiUpgradeMenu.get()) u->Setup(app->savedDataController.get(), app->upgradableController.get());
  }
  if (IZindle* z = ZindleOf(app)) {
    z->ShowGDPRBanner();
    z->ShowBanner();
  }
  onShownAndSetup.Invoke();
}

void UIMainMenu::Hide() {
  UIMenu::Hide();
  // Cleared here and not in Show, so a repeated Show before the first Hide still counts as the
  // first and does not animate.
  firstShow_ = false;
}

void UIMainMenu::StartGame() {
  // Passed as stored, without the 1 that the level counter adds for display.
  if (AppController* app = appController) app->Go(app->selectedPlayerLevel);
}

void UIMainMenu::OpenSettings() {
  if (hasCrossPromo)
    if (IZindle* z = ZindleOf(appController)) z->HideCrossPromo();
  if (UISettings* s = settings.get()) s->Show();
}
