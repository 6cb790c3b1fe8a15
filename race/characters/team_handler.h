#pragma once
#include <cstdint>

#include "defs/core_behaviour.h"
#include "defs/team_def.h"
#include "engine/core/event.h"

// The team of a character; its look comes from the definition's teams.
class TeamHandler : public CoreBehaviour {
 public:
  eng::Event<> onSetTeam;

  int32_t TeamIdx() const { return teamIdx_; }
  const ::TeamDef* TeamDef() const { return hasDef_ ? &teamDef_ : nullptr; }
  // Logs "No team def defined for team idx N" when the definition has no such team; the
  // previous look stays.
  void SetTeam(int32_t idx);

  template <class V>
  void Reflect(V& v) {
    CoreBehaviour::Reflect(v);
  }

 private:
  int32_t teamIdx_ = 0;
  ::TeamDef teamDef_;
  bool hasDef_ = false;
};
