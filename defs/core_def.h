#pragma once
#include <cstdint>
#include <vector>

#include "defs/ai_def.h"
#include "defs/core_currencies_def.h"
#include "defs/ground_def.h"
#include "defs/level_def.h"
#include "defs/player_def.h"
#include "defs/progression_def.h"
#include "defs/team_def.h"
#include "engine/core/object.h"
#include "engine/serial/asset.h"

// Root of the gameplay definitions; read-only while the game runs.
class CoreDef : public eng::Asset {
 public:
  PlayerDef player;
  AiDef ai;  // not read by the match
  std::vector<TeamDef> teams;
  GroundDef groundDef;
  float sectionEndingDuration = 0.5f;      // seconds in GS_SECTION_ENDING
  float sectionTransitionDuration = 1.0f;  // seconds in GS_SECTION_TRANSTION
  float maxReviveDuration = 5.0f;          // stored, not read
  CoreCurrenciesDef currencies;
  bool showHumanHand = false;
  bool showVideoMask = false;  // stored, not read

  ProgressionDef* GetProgression() const { return progression.get(); }
  void SetProgression(ProgressionDef* p) { progression.Reset(p); }

  // The record covering a 0-based level index: `levels` from index 0 in order, then
  // `levelsLoopEnd` repeating. Null, with an error logged, when the list the index falls in
  // is empty or there is no progression.
  const LevelDef* GetLevel(int64_t index) const;

  template <class V>
  void Reflect(V& v) {
    eng::Asset::Reflect(v);
    v("player", player);
    v("ai", ai);
    v("teams", teams);
    v("groundDef", groundDef);
    v("sectionEndingDuration", sectionEndingDuration);
    v("sectionTransitionDuration", sectionTransitionDuration);
    v("maxReviveDuration", maxReviveDuration);
    v("currencies", currencies);
    v("progression", progression);
    v("showHumanHand", showHumanHand);
    v("showVideoMask", showVideoMask);
  }

 private:
  eng::ObjectRef<ProgressionDef> progression;
};
