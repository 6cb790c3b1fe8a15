#pragma once
#include <cstdint>
#include <string>

#include "app/achievements/game_achievements_def.h"

// An achievement's name and what it asks, in the current language.
std::string AchievementTitle(const GameAchievementDef& def);
std::string AchievementDescription(const GameAchievementDef& def);
// A whole number as the current language writes it ("25,000", "25 000").
std::string FormatCount(int64_t n);
// A localised text, or fallback when there is no localisation.
std::string LocalizedOr(const std::string& key, const std::string& fallback);
