#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/controller/meta_controller_links.h"
#include "engine/core/reflect_refs.h"
#include "engine/math/types.h"
#include "rider/movement/player_movement.h"
#include "toolkit/core/unique_instance.h"
#include "ui/hud/player_dir_arrow.h"
#include "ui/menus/ui_main_menu.h"
#include "ui/root/ui_root_controller.h"
#include "ui/tuto/tuto_def.h"
#include "ui/tuto_overlay/launch_tuto.h"

class AppController;
class UITuto;
class TutoLevelObj;

// Runs the tutorial's script: one step at a time, each left when its condition happens (or by
// one of its exits), its actions driving the overlay, the level's marked objects, the pointers
// and coin gifts. Started and ended live in the saved record; a run closed in between makes the
// application wipe the progress at the next launch (NeedsDataReset). A script refused at load,
// or whose marked objects no shipped level carries, leaves the tutorial off (IsEnabled false).
class TutoController : public Ovix::MoxaToolkit::UniqueInstance<TutoController>, public ITutoController {
 public:
  eng::ObjectRef<TutoDef> def;
  eng::ObjectRef<UIRootController> ui;
  eng::ObjectRef<eng::GameObject> targetArrow;  // world marker put on the target object
  eng::ObjectRef<PlayerDirArrow> dirArrow;      // by the rider, turned towards the target
  eng::ObjectRef<LaunchTuto> launchTuto;        // the tap-to-play hint, once the tutorial is over
  eng::Vector3 dirArrowOffset{0, 2.2f, 0};      // from the rider, in world space

  template <class V>
  void Reflect(V& v) {
    UniqueInstance<TutoController>::Reflect(v);
    v("def", def);
    v("ui", ui);
    v("targetArrow", targetArrow);
    v("dirArrow", dirArrow);
    v("launchTuto", launchTuto);
    v("dirArrowOffset", dirArrowOffset);
  }

  // ITutoController.
  void Setup(AppController* app) override;
  void CheckStart() override;
  bool NeedsDataReset() const override;
  void Reset() override;

  const TutoDef* CurrentDef() const { return def.get(); }
  int32_t CurrentStepIdx() const { return currentStepIdx_; }
  const TutoStep* CurrentStep() const;
  bool Started() const;
  bool Ended() const;
  void SetStarted(bool v);
  void SetEnded(bool v);
  bool IsEnabled() const { return enabled_; }
  // Why the script was refused (empty when it runs).
  const std::vector<std::string>& refusals() const { return refusals_; }
  float currentStepDelay() const { return currentStepDelay_; }

  void LevelWarmup(eng::Transform* levelRoot);
  void GiveCoins(const std::string& actionData);

  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Subscribe(bool on);
  void WatchPlayer();
  void NextStep();
  void EnterStep(int32_t idx);
  void TakeExit(const TutoStepExit& exit);
  void DoActions(const std::vector<TutoAction>& actions);
  void DoAction(const TutoAction& a);
  void Fire(TutoStepValidateConditionType type);
  bool Holds(TutoStepValidateConditionType type, const std::string& data) const;
  TutoLevelObj* FindLevelObj(const std::string& id) const;
  UITuto* Overlay() const;
  UIMainMenu* MainMenu() const;
  void ShowTarget(eng::Transform* target);
  void CheckScript();
  // The hand and the hole may follow an interface object named by the action (its data): they
  // are placed on its rect, plus the action's position as an offset, every frame while shown,
  // so they stay on the button whatever the window's shape and the layout.
  eng::RectTransform* FindUiTarget(const std::string& name) const;
  void PlaceOnTargets();

  void OnGameStarted();
  void OnGameWon() { Fire(TutoStepValidateConditionType::TVC_LEVEL_COMPLETE); }
  void OnGameOver() { Fire(TutoStepValidateConditionType::TVC_GAME_OVER); }
  void OnLevelChanged() { Fire(TutoStepValidateConditionType::TVC_LEVEL_UP); }
  void OnInventoryChanged() { Fire(TutoStepValidateConditionType::TVC_REACH_COINS); }
  void OnMainMenuShown();
  void OnUpgradesChanged() { Fire(TutoStepValidateConditionType::TVC_INCREMENTAL_UPGRADED); }
  void OnDive() { Fire(TutoStepValidateConditionType::TVC_PLAYER_DIVE); }
  void OnJump() { Fire(TutoStepValidateConditionType::TVC_PLAYER_JUMP); }
  void OnLanding(const std::string& text, bool good);

  struct UiAnchor {
    eng::ObjectRef<eng::RectTransform> target;
    eng::Vector3 offset{0};
    eng::Vector2 size{0};       // the hole's; zero: the target's rect and a margin
    eng::Vector3 placed{1e9f};  // where it was put last
    eng::Vector2 placedSize{0};
  };
  UiAnchor handAnchor_, maskAnchor_;

  AppController* app_ = nullptr;
  int32_t currentStepIdx_ = -1;
  float currentStepDelay_ = -1;
  float steerDegrees_ = 0;
  float steerFrom_ = 0;
  bool enabled_ = true;
  bool subscribed_ = false;
  // Conditions raised while actions run (a coin gift changes the inventory) are looked at once
  // the step has fully begun.
  int32_t actionDepth_ = 0;
  uint32_t deferred_ = 0;
  std::vector<std::string> refusals_;
  eng::ObjectRef<PlayerMovement> watched_;
  eng::ObjectRef<UIMainMenu> menuWatched_;
};
