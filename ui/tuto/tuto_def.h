#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/serial/asset.h"
#include "engine/ui/enum_io.h"

namespace eng {
class SerialReader;
}

enum class TutoStepActionType : int32_t {
  TA_SHOW_LEVEL_OBJ = 0,
  TA_HIDE_LEVEL_OBJ = 1,
  TA_SET_MSG = 2,
  TA_SHOW_TARGET = 3,
  TA_GIVE_COINS = 4,
  TA_SET_TAP_HAND_VISIBLE = 5,
  TA_SET_MASK_ZONE_UI = 6,
  // Not read: what an action or a condition holds before its field is read, so a script that
  // leaves it out or names something unknown is caught.
  Unset = -1,
};

enum class TutoStepValidateConditionType : int32_t {
  TVC_NONE = 0,
  TVC_LEVEL_COMPLETE = 1,
  TVC_MAINMENU_SHOWN = 2,
  TVC_INCREMENTAL_UPGRADED = 3,
  TVC_GAME_OVER = 4,
  TVC_GAME_START = 5,
  TVC_LEVEL_UP = 6,
  TVC_REACH_COINS = 7,
  TVC_DURATION = 8,
  // What the rider does, so a lesson waits for the player to do it.
  TVC_PLAYER_DIVE = 9,       // a dive begins
  TVC_PLAYER_JUMP = 10,      // a jump takes off
  TVC_PERFECT_LANDING = 11,  // a landing is judged Perfect
  TVC_PLAYER_STEER = 12,     // the heading is dragged at least the data's degrees from the step's start
  Unset = -1,
};

ENG_NAMED_ENUM_IO(TutoStepActionType, "TA_SHOW_LEVEL_OBJ", "TA_HIDE_LEVEL_OBJ", "TA_SET_MSG", "TA_SHOW_TARGET",
                  "TA_GIVE_COINS", "TA_SET_TAP_HAND_VISIBLE", "TA_SET_MASK_ZONE_UI");
ENG_NAMED_ENUM_IO(TutoStepValidateConditionType, "TVC_NONE", "TVC_LEVEL_COMPLETE", "TVC_MAINMENU_SHOWN",
                  "TVC_INCREMENTAL_UPGRADED", "TVC_GAME_OVER", "TVC_GAME_START", "TVC_LEVEL_UP", "TVC_REACH_COINS",
                  "TVC_DURATION", "TVC_PLAYER_DIVE", "TVC_PLAYER_JUMP", "TVC_PERFECT_LANDING", "TVC_PLAYER_STEER");

struct TutoAction {
  TutoStepActionType action = TutoStepActionType::Unset;
  std::string actionData;
  bool actionBool = false;
  eng::ObjectRef<eng::Object> actionObject;  // kept for the editor; no action reads them
  eng::ObjectRef<eng::Object> actionObject2;
  eng::Vector3 actionPos{0, 0, 0};  // local to the overlay (its centre is the screen's centre)
  eng::Vector2 actionSize{0, 0};

  template <class V>
  void Reflect(V& v) {
    v("action", action);
    v("actionData", actionData);
    v("actionBool", actionBool);
    v("actionObject", actionObject);
    v("actionObject2", actionObject2);
    v("actionPos", actionPos);
    v("actionSize", actionSize);
  }
};

// Another way out of a step than its condition: when `validateCondition` happens first, the
// step's leave actions run, then `actions`, then the step named `goToStep` begins. An empty
// `goToStep` stops the script where it is, to start again from its first step at the next
// warm-up (a lost race goes back to the start of the lesson).
struct TutoStepExit {
  TutoStepValidateConditionType validateCondition = TutoStepValidateConditionType::Unset;
  std::string validateConditionData;
  std::vector<TutoAction> actions;
  std::string goToStep;

  template <class V>
  void Reflect(V& v) {
    v("validateCondition", validateCondition);
    v("validateConditionData", validateConditionData);
    v("actions", actions);
    v("goToStep", goToStep);
  }
};

struct TutoStep {
  std::string id;
  std::vector<TutoAction> startActions;
  std::vector<TutoAction> leaveActions;
  TutoStepValidateConditionType validateCondition = TutoStepValidateConditionType::Unset;
  std::string validateConditionData;
  std::vector<TutoStepExit> exits;

  template <class V>
  void Reflect(V& v) {
    v("id", id);
    v("startActions", startActions);
    v("leaveActions", leaveActions);
    v("validateCondition", validateCondition);
    v("validateConditionData", validateConditionData);
    v("exits", exits);
  }
};

// The tutorial's script: its steps in order. Checked as it loads (CheckBounds): every fault
// names the file and the step, and a script with one is refused (refused() true), so the game
// runs without the tutorial rather than with a step that can never end.
class TutoDef : public eng::Asset {
 public:
  std::vector<TutoStep> steps;
  // The level (index from 0) the script was written for: its marked objects are there. The
  // tutorial starts on that level's warm-up only; -1 starts it on any level.
  int32_t levelIdx = 0;

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("steps", steps);
    v("levelIdx", levelIdx);
  }

  void CheckBounds(eng::SerialReader& r);
  // Faults found by the checks, each naming the step ("step 2 'jump': ...").
  const std::vector<std::string>& faults() const { return faults_; }
  bool refused() const { return !faults_.empty(); }
  void AddFault(std::string fault) { faults_.push_back(std::move(fault)); }

  // -1 when no step has that id.
  int32_t StepIndex(const std::string& id) const;

 private:
  std::vector<std::string> faults_;
};

// The script's numbers: a 64-bit whole number of coins, decimal seconds ("2.5", a point as the
// separator whatever the locale). False when the text is not exactly that.
bool ParseTutoCoins(const std::string& text, int64_t& out);
bool ParseTutoSeconds(const std::string& text, float& out);
// A coin gift: a 32-bit whole number, 0 when the text is not one.
int32_t ParseTutoGift(const std::string& text);
