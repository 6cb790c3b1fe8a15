/*
 * Plays a scripted tutorial as a state machine whose state is the index of the current step.
 * Events from the race, the menu, the inventory, the upgrades and the rider's movement come in
 * through Fire, which compares them with the step's own condition and then with its exits; Update
 * handles timed and steering steps. A match goes through NextStep or TakeExit to EnterStep, which
 * prepares the new step and runs its start actions. Setup has to run first, as it links the
 * application, judges the script and subscribes; CheckStart then begins the script. Going past the
 * last step marks the tutorial as ended in the saved data.
 */
#include "ui/tuto/tuto_controller.h"

#include <cmath>

#include "app/controller/app_controller.h"
#include "app/controller/app_inventory_controller.h"
#include "defs/core_def.h"
#include "defs/progression_def.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "match/core_controller.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/upgrades/upgradable_controller.h"
#include "race/characters/player.h"
#include "rider/movement/player_movement.h"
#include "toolkit/localization/localization_manager.h"
#include "track/sections/tuto_level_obj.h"
#include "ui/hud/player_dir_arrow.h"
#include "ui/menus/ui_main_menu.h"
#include "ui/root/ui_root_controller.h"
#include "ui/saga_map/ui_map_slot.h"
#include "ui/tuto/tuto_script_check.h"
#include "ui/tuto_overlay/launch_tuto.h"
#include "ui/tuto_overlay/ui_tuto.h"

using Cond = TutoStepValidateConditionType;
using Act = TutoStepActionType;
using Ovix::MoxaToolkit::Localization::LocalizationManager;

namespace {
// Each condition takes one bit of the 32-bit deferred_ mask, so the enum's values must stay below
// 32.
uint32_t Bit(Cond c) { return 1u << static_cast<uint32_t>(c); }
}  // namespace

const TutoStep* TutoController::CurrentStep() const {
  const TutoDef* d = def.get();
  // Null stands both for "not started" (-1) and for an index past the last step; EnterStep takes
  // the second as the end of the script.
  if (!d || currentStepIdx_ < 0 || static_cast<size_t>(currentStepIdx_) >= d->steps.size()) return nullptr;
  return &d->steps[static_cast<size_t>(currentStepIdx_)];
}

bool TutoController::Started() const {
  SavedDataController* s = app_ ? app_->savedDataController.get() : nullptr;
  return s && s->SavedData().tutoData.started;
}

bool TutoController::Ended() const {
  SavedDataController* s = app_ ? app_->savedDataController.get() : nullptr;
  return s && s->SavedData().tutoData.ended;
}

void TutoController::SetStarted(bool v) {
  if (SavedDataController* s = app_ ? app_->savedDataController.get() : nullptr) {
    // The save is asked for at once, so the flag does not wait for some later save if the game
    // closes in the middle of the script.
    s->SavedData().tutoData.started = v;
    s->SaveData();
  }
}

void TutoController::SetEnded(bool v) {
  if (SavedDataController* s = app_ ? app_->savedDataController.get() : nullptr) {
    s->SavedData().tutoData.ended = v;
    s->SaveData();
  }
}

UITuto* TutoController::Overlay() const {
  const UIRootController* root = ui.get();
  return root ? root->uiTuto.get() : nullptr;
}

UIMainMenu* TutoController::MainMenu() const {
  const UIRootController* root = ui.get();
  return root ? dynamic_cast<UIMainMenu*>(root->mainMenu.get()) : nullptr;
}

// Gathers the reasons to refuse the script; Setup enables the tutorial only when this list stays
// empty. With a script present the checks do not stop at the first fault, so one run reports them
// together.
void TutoController::CheckScript() {
  refusals_.clear();
  const TutoDef* d = def.get();
  if (!d) {
    refusals_.push_back("no script");
    return;
  }
  // These faults were recorded by TutoDef::CheckBounds; the loop after this one adds those that
  // depend on the game's progression.
  for (const std::string& f : d->faults()) refusals_.push_back(d->assetPath() + ": " + f);
  const CoreController* core = app_ ? app_->coreGame.get() : nullptr;
  const CoreDef* coreDef = core ? core->def.get() : nullptr;
  for (const std::string& f : CheckTutoObjectIds(*d, coreDef ? coreDef->GetProgression() : nullptr))
    refusals_.push_back(d->assetPath() + ": " + f);
}

void TutoController::Setup(AppController* app) {
  // Unsubscribes while app_ still points to the previous application: the handlers are removed
  // from the controllers reached through it, and changing app_ first would leave them attached
  // there.
  Subscribe(false);
  app_ = app;
  CheckScript();
  enabled_ = refusals_.empty();
  // A missing script turns the tutorial off without a log line; a script that is present but
  // faulty is logged.
  if (!enabled_ && def)
    for (const std::string& r : refusals_)
      eng::Debug::LogError("Tutorial refused, the game runs without it: " + r, this);
  // Subscribes even when the script is refused, because OnMainMenuShown still has to set up the
  // tap-to-play hint. The other events then find no current step and do nothing.
  Subscribe(true);
  Reset();
}

void TutoController::Subscribe(bool on) {
  // Makes repeated calls harmless: handlers are not added twice, and OnDestroy may follow a Setup
  // that never happened.
  if (on == subscribed_) return;
  subscribed_ = on;
  CoreController* core = app_ ? app_->coreGame.get() : nullptr;
  AppInventoryController* inv = app_ ? app_->appInventoryController.get() : nullptr;
  UpgradableController* up = app_ ? app_->upgradableController.get() : nullptr;
  if (on) {
    if (core) {
      core->onGameStarted.Add(eng::Bind(this, &TutoController::OnGameStarted));
      core->onGameWon.Add(eng::Bind(this, &TutoController::OnGameWon));
      core->onGameOver.Add(eng::Bind(this, &TutoController::OnGameOver));
    }
    if (app_) app_->onLevelChanged.Add(eng::Bind(this, &TutoController::OnLevelChanged));
    if (inv) inv->onInventoryChanged.Add(eng::Bind(this, &TutoController::OnInventoryChanged));
    if (up) up->onUpgradesChanged.Add(eng::Bind(this, &TutoController::OnUpgradesChanged));
    if (UIMainMenu* menu = MainMenu()) {
      menu->onShownAndSetup.Add(eng::Bind(this, &TutoController::OnMainMenuShown));
      // Remembers the menu that received the handler, so that removal goes to the same object even
      // if the interface root has another menu by then.
      menuWatched_.Reset(menu);
    }
  } else {
    if (core) {
      core->onGameStarted.Remove(eng::Bind(this, &TutoController::OnGameStarted));
      core->onGameWon.Remove(eng::Bind(this, &TutoController::OnGameWon));
      core->onGameOver.Remove(eng::Bind(this, &TutoController::OnGameOver));
    }
    if (app_) app_->onLevelChanged.Remove(eng::Bind(this, &TutoController::OnLevelChanged));
    if (inv) inv->onInventoryChanged.Remove(eng::Bind(this, &TutoController::OnInventoryChanged));
    if (up) up->onUpgradesChanged.Remove(eng::Bind(this, &TutoController::OnUpgradesChanged));
    if (UIMainMenu* menu = menuWatched_.get())
      menu->onShownAndSetup.Remove(eng::Bind(this, &TutoController::OnMainMenuShown));
    menuWatched_.Reset(nullptr);
    // The movement handlers are added by WatchPlayer at a race's start, not in the branch above,
    // but they have to be removed here with the rest.
    if (PlayerMovement* m = watched_.get()) {
      m->onDive.Remove(eng::Bind(this, &TutoController::OnDive));
      m->onJump.Remove(eng::Bind(this, &TutoController::OnJump));
      m->onTriggetActionOnGround.Remove(eng::Bind(this, &TutoController::OnLanding));
    }
    watched_.Reset(nullptr);
  }
}

void TutoController::OnDestroy() { Subscribe(false); }

// The rider is made at warm-up; its movement's events are followed from the start of each race.
void TutoController::WatchPlayer() {
  const CoreController* core = app_ ? app_->coreGame.get() : nullptr;
  const Player* player = core ? core->CurrentPlayer() : nullptr;
  PlayerMovement* m = player ? player->playerMovement.get() : nullptr;
  // The same rider keeps the handlers it has; adding them again would report each dive, jump or
  // landing twice.
  if (m == watched_.get()) return;
  if (PlayerMovement* old = watched_.get()) {
    old->onDive.Remove(eng::Bind(this, &TutoController::OnDive));
    old->onJump.Remove(eng::Bind(this, &TutoController::OnJump));
    old->onTriggetActionOnGround.Remove(eng::Bind(this, &TutoController::OnLanding));
  }
  watched_.Reset(m);
  if (m) {
    m->onDive.Add(eng::Bind(this, &TutoController::OnDive));
    m->onJump.Add(eng::Bind(this, &TutoController::OnJump));
    m->onTriggetActionOnGround.Add(eng::Bind(this, &TutoController::OnLanding));
  }
  // A steering step may have been entered before this rider was followed, with a start angle of 0
  // or another rider's, so the angle is taken again from this one.
  if (const TutoStep* step = CurrentStep(); step && step->validateCondition == Cond::TVC_PLAYER_STEER && m)
    steerFrom_ = m->targetYRotation;
}

void TutoController::OnGameStarted() {
  if (LaunchTuto* hint = launchTuto.get()) hint->Hide();
  // Has to come before Fire: if the race's start leads into a steering step, EnterStep reads the
  // start angle from the watched rider.
  WatchPlayer();
  Fire(Cond::TVC_GAME_START);
}

void TutoController::OnLanding(const std::string& text, bool good) {
  if (good && text == "Perfect") Fire(Cond::TVC_PERFECT_LANDING);
}

void TutoController::OnMainMenuShown() {
  // Fired before the hint is decided, since this very event may finish the script and so change
  // what Ended returns below.
  Fire(Cond::TVC_MAINMENU_SHOWN);
  // The hint to tap play is for players who went through the tutorial (or never get one).
  if (LaunchTuto* hint = launchTuto.get()) {
    if (enabled_ && !Ended())
      hint->Hide();
    else
      hint->Setup(app_ ? static_cast<int32_t>(app_->GetPlayerLevel()) : 0, nullptr);
  }
}

bool TutoController::NeedsDataReset() const { return enabled_ && Started() && !Ended(); }

void TutoController::Reset() {
  // With -1 CurrentStep is null, so events and Update move nothing until CheckStart begins again.
  // The saved started and ended flags are left as they are.
  currentStepIdx_ = -1;
  currentStepDelay_ = -1;
  deferred_ = 0;
  if (UITuto* overlay = Overlay()) {
    overlay->ShowMessage("", eng::Vector3(0));
    overlay->ShowTapHand(false, eng::Vector3(0));
    overlay->ShowMaskZone(false, eng::Vector3(0), eng::Vector2(0));
  }
  ShowTarget(nullptr);
}

void TutoController::CheckStart() {
  // A script past its first step goes on through a new warm-up: at index 2 this returns, while at
  // 0 or -1 the script begins again from step 0.
  if (!enabled_ || Ended() || currentStepIdx_ > 0) return;
  const CoreController* core = app_ ? app_->coreGame.get() : nullptr;
  // Another level than the script's (a level picked by hand): nothing to show there, and a
  // tutorial that went no further than its first step is not under way.
  if (const TutoDef* d = def.get(); d && d->levelIdx >= 0 && core && core->CurrentLevelIdx() != d->levelIdx) {
    Reset();
    // Clearing the flag keeps NeedsDataReset from asking for a wipe of the progress at the next
    // launch.
    if (Started()) SetStarted(false);
    return;
  }
  // The level's marked objects are initialised before NextStep, whose start actions may show or
  // hide them.
  LevelWarmup(core ? core->curDynamicCont() : nullptr);
  // Sets the index to -1, so the NextStep below has no leave actions to run and enters step 0.
  Reset();
  SetStarted(true);
  NextStep();
}

void TutoController::LevelWarmup(eng::Transform* levelRoot) {
  if (!levelRoot) return;
  for (TutoLevelObj* obj : levelRoot->gameObject().GetComponentsInChildren<TutoLevelObj>(true)) obj->TutoInit();
}

TutoLevelObj* TutoController::FindLevelObj(const std::string& id) const {
  const CoreController* core = app_ ? app_->coreGame.get() : nullptr;
  eng::Transform* root = core ? core->curDynamicCont() : nullptr;
  // An empty id finds nothing, which lets a show-target action without data clear the target.
  if (!root || id.empty()) return nullptr;
  for (TutoLevelObj* obj : root->gameObject().GetComponentsInChildren<TutoLevelObj>(true))
    if (obj->objId == id) return obj;
  return nullptr;
}

void TutoController::NextStep() {
  // The leave actions run while the old step is still current; the index changes only in
  // EnterStep.
  if (const TutoStep* step = CurrentStep()) DoActions(step->leaveActions);
  EnterStep(currentStepIdx_ + 1);
}

void TutoController::EnterStep(int32_t idx) {
  // Set first, because CurrentStep reads it. With 5 steps, coming from step 4 gives index 5, for
  // which CurrentStep is null and the script ends.
  currentStepIdx_ = idx;
  const TutoStep* step = CurrentStep();
  if (!step) {
    if (UIMainMenu* menu = MainMenu())
      if (UIMapSlot* slot = menu->GetComponentInChildren<UIMapSlot>(true)) slot->holdUpgrades = false;
    // Saved before the menu's hint is looked at again below, since OnMainMenuShown chooses between
    // hiding and showing it by Ended.
    SetEnded(true);
    Reset();
    eng::Debug::Log("Tuto ended", this);
    // The menu is already on screen and may not announce itself again, so its handler is called
    // directly. It cannot advance the script, as Reset has just cleared the step.
    if (UIMainMenu* menu = MainMenu(); menu && menu->gameObject().activeInHierarchy()) OnMainMenuShown();
    return;
  }
  eng::Debug::Log("Tuto Step " + std::to_string(idx) + " : " + step->id, this);
  // A lesson on upgrades keeps the upgrade panel in front of the map (a narrow window shows one
  // of them at a time).
  if (UIMainMenu* menu = MainMenu())
    if (UIMapSlot* slot = menu->GetComponentInChildren<UIMapSlot>(true)) {
      // Assigned on each step, so moving on to a step of another kind also releases the panel.
      slot->holdUpgrades = step->validateCondition == Cond::TVC_INCREMENTAL_UPGRADED;
      if (slot->holdUpgrades) slot->ShowMap(false);
    }
  float seconds = 0;
  // A step without a timer gets -1, and Update counts down only values above 0.
  currentStepDelay_ =
      step->validateCondition == Cond::TVC_DURATION && ParseTutoSeconds(step->validateConditionData, seconds) ? seconds
                                                                                                              : -1;
  steerDegrees_ = 0;
  if (step->validateCondition == Cond::TVC_PLAYER_STEER) {
    ParseTutoSeconds(step->validateConditionData, steerDegrees_);
    // Without a watched rider the angle starts at 0 and WatchPlayer replaces it when the race
    // starts.
    steerFrom_ = watched_ ? watched_->targetYRotation : 0;
  }
  // Comes last because these actions can raise conditions that DoActions judges against this step,
  // so its delay and steering values must already be in place.
  DoActions(step->startActions);
}

// Runs the step's leave actions, then the exit's own, and only then changes the step, so the
// exit's actions can override what the leave actions set.
void TutoController::TakeExit(const TutoStepExit& exit) {
  const TutoStep* step = CurrentStep();
  if (step) DoActions(step->leaveActions);
  DoActions(exit.actions);
  const TutoDef* d = def.get();
  if (exit.goToStep.empty() || !d) {
    // Waits for the next warm-up, which starts the script again from its first step.
    currentStepIdx_ = -1;
    currentStepDelay_ = -1;
    return;
  }
  // CheckBounds reports an exit that names an unknown step and Setup refuses such a script, so the
  // name is expected to be found here; a result of -1 would be taken as the end of the script.
  EnterStep(d->StepIndex(exit.goToStep));
}

bool TutoController::Holds(Cond type, const std::string& data) const {
  // Coins are the one condition that needs more than its event: with data "50", an inventory
  // change to 49 is ignored and one to 50 passes. Durations and steering are measured in Update.
  if (type != Cond::TVC_REACH_COINS) return true;
  int64_t n = 0;
  const AppInventoryController* inv = app_ ? app_->appInventoryController.get() : nullptr;
  return inv && ParseTutoCoins(data, n) && inv->GetCurrencies() >= n;
}

void TutoController::Fire(Cond type) {
  if (actionDepth_ > 0) {
    // A condition raised several times during the same actions leaves a single bit and is judged
    // once.
    deferred_ |= Bit(type);
    return;
  }
  const TutoStep* step = CurrentStep();
  if (!step) return;
  // The step's own condition wins over its exits, and among the exits the first match in script
  // order is taken.
  if (step->validateCondition == type && Holds(type, step->validateConditionData)) {
    // Returning right after this keeps the same event from being tested against the exits of the
    // step just left.
    NextStep();
    return;
  }
  for (const TutoStepExit& exit : step->exits) {
    if (exit.validateCondition == type && Holds(type, exit.validateConditionData)) {
      TakeExit(exit);
      return;
    }
  }
}

void TutoController::DoActions(const std::vector<TutoAction>& actions) {
  ++actionDepth_;
  for (const TutoAction& a : actions) DoAction(a);
  // Only the outermost call goes on to the deferred conditions; an inner one leaves them until the
  // whole list has run.
  if (--actionDepth_ > 0) return;
  // What happened meanwhile is judged by the step now running, in the conditions' order.
  while (deferred_) {
    // Copied and cleared before firing, so that conditions raised by the next actions collect in a
    // fresh mask.
    const uint32_t pending = deferred_;
    deferred_ = 0;
    const int32_t before = currentStepIdx_;
    for (int32_t c = 0; c < 32; ++c) {
      if (!(pending & (1u << c))) continue;
      Fire(static_cast<Cond>(c));
      // Once the step has changed, the rest of this batch is dropped, as it happened before the
      // new step. With conditions 2 and 5 pending, if 2 moves the script from step 3 to 4, then 5
      // is not fired.
      if (currentStepIdx_ != before) break;
    }
  }
}

void TutoController::ShowTarget(eng::Transform* target) {
  if (eng::GameObject* arrow = targetArrow.get()) {
    // Moved before it is activated, so the marker does not appear at its former place.
    if (target) arrow->transform().set_position(target->position());
    if (arrow->activeSelf() != (target != nullptr)) arrow->SetActive(target != nullptr);
  }
  if (PlayerDirArrow* dir = dirArrow.get()) {
    dir->ForceTarget(target);
    // Puts the arrow beside the rider at once instead of leaving it where it was until the next
    // LateUpdate.
    LateUpdate();
  }
}

void TutoController::GiveCoins(const std::string& actionData) {
  CoreController* core = app_ ? app_->coreGame.get() : nullptr;
  if (!core) return;
  // Data that is not a whole number counts as a gift of 0. The application's object is passed
  // along as the second argument.
  core->currenciesController.WinCurrency(ParseTutoGift(actionData), &app_->gameObject());
}

void TutoController::DoAction(const TutoAction& a) {
  UITuto* overlay = Overlay();
  switch (a.action) {
    case Act::TA_SHOW_LEVEL_OBJ:
    case Act::TA_HIDE_LEVEL_OBJ:
      if (TutoLevelObj* obj = FindLevelObj(a.actionData)) obj->TutoSetVisibility(a.action == Act::TA_SHOW_LEVEL_OBJ);
      break;
    case Act::TA_SET_MSG:
      if (overlay) {
        const LocalizationManager* loc = LocalizationManager::Instance();
        // Without a localisation manager the key itself is shown; empty data is passed unchanged
        // and clears the message, as in Reset.
        overlay->ShowMessage(a.actionData.empty() || !loc ? a.actionData : loc->Localize(a.actionData), a.actionPos);
      }
      break;
    case Act::TA_SHOW_TARGET: {
      TutoLevelObj* obj = FindLevelObj(a.actionData);
      // An id that matches no object in the level hides the marker and clears the arrow's target.
      ShowTarget(obj ? &obj->transform() : nullptr);
      break;
    }
    case Act::TA_GIVE_COINS:
      GiveCoins(a.actionData);
      break;
    case Act::TA_SET_TAP_HAND_VISIBLE:
      // Forgets the former target first; otherwise a hand hidden or placed at a fixed position
      // would still be pulled to it by Update.
      handAnchor_ = {};
      if (a.actionBool && !a.actionData.empty()) handAnchor_ = {FindUiTarget(a.actionData), a.actionPos, {}};
      // The script's own position serves when no interface object is named or found; otherwise
      // PlaceOnTargets moves the hand onto the target in the same call.
      if (overlay) overlay->ShowTapHand(a.actionBool, a.actionPos);
      PlaceOnTargets();
      break;
    case Act::TA_SET_MASK_ZONE_UI:
      maskAnchor_ = {};
      // The new anchor starts with a far-off last position, so the first PlaceOnTargets sees a
      // difference and places the hole.
      if (a.actionBool && !a.actionData.empty()) maskAnchor_ = {FindUiTarget(a.actionData), a.actionPos, a.actionSize};
      if (overlay) overlay->ShowMaskZone(a.actionBool, a.actionPos, a.actionSize);
      PlaceOnTargets();
      break;
    case Act::Unset:
      break;
  }
}

eng::RectTransform* TutoController::FindUiTarget(const std::string& name) const {
  const UIRootController* root = ui.get();
  if (!root) return nullptr;
  // Depth first; an object shown now wins over one of the same name on a hidden screen.
  eng::RectTransform* hidden = nullptr;
  // An explicit stack replaces recursion; the search stops early at the first matching object that
  // is active.
  std::vector<eng::Transform*> stack{&root->gameObject().transform()};
  while (!stack.empty()) {
    eng::Transform* t = stack.back();
    stack.pop_back();
    if (t->gameObject().name() == name)
      if (auto* rt = t->gameObject().GetComponent<eng::RectTransform>()) {
        if (t->gameObject().activeInHierarchy()) return rt;
        // Keeps the first hidden match as a fallback, so a pointer can be attached before its
        // screen is opened.
        if (!hidden) hidden = rt;
      }
    // Pushed in reverse so that the first child is popped first and siblings are visited in their
    // own order.
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(&(*it)->transform());
  }
  if (!hidden) eng::Debug::LogWarning("Tutorial: no interface object \"" + name + "\" to point at", this);
  return hidden;
}

void TutoController::PlaceOnTargets() {
  UITuto* overlay = Overlay();
  if (!overlay) return;
  const eng::Transform& space = overlay->transform();
  auto place = [&](const UiAnchor& a, eng::Vector3& centre, eng::Vector2& size) {
    const eng::RectTransform* rt = a.target.get();
    if (!rt) return false;
    const auto c = rt->GetWorldCorners();
    // The rect's corners are brought into the overlay's local space, where the hand and the hole
    // are positioned; corners 0 and 2 are used as opposite ones.
    const eng::Vector3 lo = space.InverseTransformPoint(c[0]), hi = space.InverseTransformPoint(c[2]);
    centre = (lo + hi) * 0.5f + a.offset;
    // A size given by the script is used as it stands; the 40 units are added only to a measured
    // one. Corners (100, 200) and (300, 260) give a centre of (200, 230) and a size of 240 by 100.
    size = a.size.x > 0 && a.size.y > 0 ? a.size : eng::Vector2(std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)) + 40.0f;
    return true;
  };
  eng::Vector3 centre;
  eng::Vector2 size;
  // Moved only when the target moved, so a steady frame touches no layout.
  if (place(handAnchor_, centre, size) && centre != handAnchor_.placed) {
    handAnchor_.placed = centre;
    overlay->ShowTapHand(true, centre);
  }
  // The size is compared as well, because a target can grow or shrink around an unmoved centre.
  if (place(maskAnchor_, centre, size) && (centre != maskAnchor_.placed || size != maskAnchor_.placedSize)) {
    maskAnchor_.placed = centre;
    maskAnchor_.placedSize = size;
    overlay->ShowMaskZone(true, centre, size);
  }
}

void TutoController::Update() {
  // Runs before the step is looked at, so the hand and the hole follow moving layouts during steps
  // of every kind.
  if (handAnchor_.target || maskAnchor_.target) PlaceOnTargets();
  const TutoStep* step = CurrentStep();
  if (!step) return;
  if (step->validateCondition == Cond::TVC_DURATION && currentStepDelay_ > 0) {
    currentStepDelay_ -= eng::Time::deltaTime();
    // The step changes on the first frame that reaches zero: 1 second with frames of 0.4 leaves
    // 0.6, 0.2, then -0.2, and moves on at the third.
    if (currentStepDelay_ <= 0) NextStep();
    return;
  }
  if (step->validateCondition == Cond::TVC_PLAYER_STEER && steerDegrees_ > 0) {
    const PlayerMovement* m = watched_.get();
    // Turning either way counts: from an angle of 10 with 30 degrees asked, 40 or -20 completes
    // the step, provided the rider can move at that moment.
    if (m && m->canMove() && std::abs(m->targetYRotation - steerFrom_) >= steerDegrees_) NextStep();
  }
}

// The direction arrow rides with the rider while it has a target.
void TutoController::LateUpdate() {
  PlayerDirArrow* dir = dirArrow.get();
  if (!dir || !dir->forceTarget) return;
  const CoreController* core = app_ ? app_->coreGame.get() : nullptr;
  const Player* player = core ? core->CurrentPlayer() : nullptr;
  // The offset is added in world space, so the rider's rotation does not swing the arrow: with the
  // default offset a rider at height 1 has it at 3.2.
  if (player) dir->transform().set_position(player->transform().position() + dirArrowOffset);
}
