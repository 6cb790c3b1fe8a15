/*
 * Compares a tutorial script with the level sections it can be played on. The ids of marked
 * objects are gathered into one set, then the start, leave and exit actions of each step are
 * looked up in it, and a name that is not found becomes a line of text in the returned list. The
 * script and the progression are only read, so acting on the faults is left to the caller.
 */
#include "ui/tuto/tuto_script_check.h"

#include "defs/progression_def.h"
#include "engine/core/game_object.h"
#include "track/sections/tuto_level_obj.h"
#include "ui/tuto/tuto_def.h"

namespace {

void Collect(const eng::GameObject* section, std::set<std::string>& out) {
  // An unset section adds nothing, and an id carried by several sections ends up once in the set.
  if (!section) return;
  for (const TutoLevelObj* obj : section->GetComponentsInChildren<TutoLevelObj>(true)) out.insert(obj->objId);
}

const char* ActionName(TutoStepActionType t) {
  switch (t) {
    case TutoStepActionType::TA_SHOW_LEVEL_OBJ:
      return "TA_SHOW_LEVEL_OBJ";
    case TutoStepActionType::TA_HIDE_LEVEL_OBJ:
      return "TA_HIDE_LEVEL_OBJ";
    // The default is right only because CheckList calls this for three action types; another type
    // that names an object needs its own case here as well as in `named`.
    default:
      return "TA_SHOW_TARGET";
  }
}

void CheckList(const std::string& where, const char* list, const std::vector<TutoAction>& actions,
               const std::set<std::string>& ids, std::vector<std::string>& faults) {
  for (size_t i = 0; i < actions.size(); ++i) {
    const TutoAction& a = actions[i];
    const bool named = a.action == TutoStepActionType::TA_SHOW_LEVEL_OBJ ||
                       a.action == TutoStepActionType::TA_HIDE_LEVEL_OBJ ||
                       a.action == TutoStepActionType::TA_SHOW_TARGET;
    if (!named) continue;
    // The pass for an empty id is limited to TA_SHOW_TARGET; an empty id on a show or hide action
    // goes on to the lookup and is reported unless a marked object has an empty id too.
    if (a.actionData.empty() && a.action == TutoStepActionType::TA_SHOW_TARGET) continue;
    if (ids.count(a.actionData)) continue;
    faults.push_back(where + ": " + list + " " + std::to_string(i) + ": " + ActionName(a.action) + " names \"" +
                     a.actionData + "\", which no level carries");
  }
}

}  // namespace

std::set<std::string> CollectMarkedObjectIds(const ProgressionDef& p) {
  std::set<std::string> ids;
  Collect(p.initialSection.get(), ids);
  Collect(p.finalSection.get(), ids);
  for (const auto& s : p.sections) Collect(s.get(), ids);
  // Taking addresses lets one loop walk both level lists without copying them.
  for (const auto* levels : {&p.levels, &p.levelsLoopEnd})
    for (const LevelDef& level : *levels)
      for (const auto& s : level.forcedSections) Collect(s.get(), ids);
  return ids;
}

std::vector<std::string> CheckTutoObjectIds(const TutoDef& def, const ProgressionDef* progression) {
  const std::set<std::string> ids = progression ? CollectMarkedObjectIds(*progression) : std::set<std::string>{};
  std::vector<std::string> faults;
  for (size_t i = 0; i < def.steps.size(); ++i) {
    const TutoStep& step = def.steps[i];
    const std::string where = "step " + std::to_string(i) + " '" + step.id + "'";
    CheckList(where, "startActions", step.startActions, ids, faults);
    CheckList(where, "leaveActions", step.leaveActions, ids, faults);
    // Exits are numbered within their step, giving for instance "step 2 'jump' exit 0: actions 1:
    // ...".
    for (size_t e = 0; e < step.exits.size(); ++e)
      CheckList(where + " exit " + std::to_string(e), "actions", step.exits[e].actions, ids, faults);
  }
  return faults;
}
