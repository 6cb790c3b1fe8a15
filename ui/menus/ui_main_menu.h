#pragma once
#include "engine/core/event.h"
#include "engine/core/reflect_refs.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "ui/menus/ui_confirm_popup.h"
#include "ui/menus/ui_settings.h"
#include "ui/menus/ui_upgrade_menu.h"
#include "ui/root/ui_menu.h"
#include "ui/saga_map/ui_saga_map.h"
#include "ui/widgets/stars/ui_stars_scores.h"
#include "ui/widgets/text_wrapper.h"
#include "ui/widgets/ui_incrementable_counter.h"

// The screen between races: the level about to be played, the best distance on it, the
// upgrade panel, the version, and the play button that starts the race prepared behind it.
class UIMainMenu : public UIMenu {
 public:
  eng::ObjectRef<Ovix::MoxaToolkit::UI::TextWrapper> version;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> level;
  eng::ObjectRef<Ovix::MoxaToolkit::UI::UIIncrementableCounter> bestScore;
  eng::ObjectRef<UIUpgradeMenu> uiUpgradeMenu;
  bool hasCrossPromo = false;
  eng::ObjectRef<UISettings> settings;
  // Asks before the back key (Escape) leaves the game, on the desktop (optional).
  eng::ObjectRef<UIConfirmPopup> quitConfirmPopup;
  // The stars earned on the level the play button starts (optional).
  eng::ObjectRef<UIStarsScores> levelStars;
  // The buttons the template binds to StartGame and OpenSettings.
  eng::ObjectRef<eng::Button> playButton;
  eng::ObjectRef<eng::Button> settingsButton;
  eng::Event<> onShownAndSetup;
  // The saga map of levels (optional).
  eng::ObjectRef<UISagaMap> map;

  template <class V>
  void Reflect(V& v) {
    UIMenu::Reflect(v);
    v("version", version);
    v("level", level);
    v("bestScore", bestScore);
    v("uiUpgradeMenu", uiUpgradeMenu);
    v("hasCrossPromo", hasCrossPromo);
    v("settings", settings);
    v("playButton", playButton);
    v("settingsButton", settingsButton);
    v("quitConfirmPopup", quitConfirmPopup);
    v("levelStars", levelStars);
    v("map", map);
  }

  bool firstShow() const { return firstShow_; }

  void OnSetup() override;
  void Show() override;
  void Hide() override;
  void StartGame();
  void OpenSettings();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  // Follows the selected level while shown (a level picked after the menu opened).
  void Update() override;
  // On the desktop the back key asks whether to quit; yes ends the game's loop as closing the
  // window does (what is saved stays saved).
  bool OnBack() override;

 private:
  eng::Routine TellInteractable();
  bool firstShow_ = true;
  bool interactableTold_ = false;
};
