#pragma once
#include <string>

#include "app/achievements/game_achievement_condition.h"
#include "toolkit/achievements/achievement_def.h"
#include "toolkit/achievements/achievements_def.h"

using GameAchievementDef = Ovix::MoxaToolkit::Achievements::AchievementDef<GameAchievementCondition>;

// The shipped list is content/defs/achievements. Each achievement's texts are the locale keys
// "achievement_<id>" (its name) and "achievement_<id>_desc" (what to do, "{0}" the target).
class GameAchievementsDef
    : public Ovix::MoxaToolkit::Achievements::AchievementsDef<GameAchievementDef, GameAchievementCondition> {
 public:
  static std::string TitleKey(const GameAchievementDef& def) { return "achievement_" + def.id; }
  static std::string DescriptionKey(const GameAchievementDef& def) { return "achievement_" + def.id + "_desc"; }
};
