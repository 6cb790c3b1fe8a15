#pragma once
#include <cstdint>

#include "engine/core/reflect_refs.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "ui/hud/ui_info_player.h"
#include "ui/hud/ui_level_sections_progression.h"
#include "ui/menus/ui_confirm_popup.h"
#include "ui/menus/ui_settings.h"
#include "ui/root/ui_menu.h"
#include "ui/widgets/stars/ui_stars_scores.h"
#include "ui/widgets/ui_incrementable_counter.h"

// The race screen: level number, score with its star gauge, the section strip, the rider
// panel, and the quit and settings buttons. Quitting asks first, with the game paused; the
// back key does the same once no popup is left to close.
class UICoreGame : public UIMenu {
 public:
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> level;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> score;
  eng::ObjectRef<UIStarsScores> stars;
  eng::ObjectRef<eng::Transform> poppingCont;
  eng::ObjectRef<UILevelSectionsProgression> sectionsProgression;
  eng::ObjectRef<UIConfirmPopup> quitConfirmPopup;
  eng::ObjectRef<UISettings> settings;
  eng::ObjectRef<UIInfoPlayer> infoPlayer;
  // The buttons the template binds to TryQuit and OpenSettings.
  eng::ObjectRef<eng::Button> quitButton;
  eng::ObjectRef<eng::Button> settingsButton;

  template <class V>
  void Reflect(V& v) {
    UIMenu::Reflect(v);
    v("level", level);
    v("score", score);
    v("stars", stars);
    v("poppingCont", poppingCont);
    v("sectionsProgression", sectionsProgression);
    v("quitConfirmPopup", quitConfirmPopup);
    v("settings", settings);
    v("infoPlayer", infoPlayer);
    v("quitButton", quitButton);
    v("settingsButton", settingsButton);
  }

  void OnSetup() override;
  void Show() override;
  bool OnBack() override;
  void TryQuit();
  void OpenSettings();
  // A change of the race score (s: the points just scored).
  void OnScore(int64_t s);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // Back from the background in the middle of a race: the player is asked whether to quit,
  // with the game paused, rather than thrown back into a race already under way.
  void OnApplicationFocus(bool focus) override;

 private:
  CoreController* Core() const;
  int64_t shownScore_ = 0;
  bool askQuitOnReturn_ = false;
};
