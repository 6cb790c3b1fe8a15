/*
 * Copies the indexed team's definition and notifies listeners, even for an index out of range,
 * which TeamIdx() still reports.
 */
#include "race/characters/team_handler.h"

#include <string>

#include "engine/core/debug.h"

void TeamHandler::SetTeam(int32_t idx) {
  teamIdx_ = idx;
  const auto& teams = CoreDef()->teams;
  if (idx >= 0 && static_cast<size_t>(idx) < teams.size()) {
    teamDef_ = teams[static_cast<size_t>(idx)];
    hasDef_ = true;
  } else {
    eng::Debug::LogError("No team def defined for team idx " + std::to_string(idx), this);
  }
  onSetTeam.Invoke();
}
