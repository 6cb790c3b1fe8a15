#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/reflect.h"

// What an achievement of this game counts.
enum class GameAchievementCondition : int32_t {
  RACES_WON = 0,
  PERFECT_LANDINGS = 1,
  COINS_EARNED = 2,    // coins won in races
  DISTANCE = 3,        // metres ridden, over all races
  VEHICLES_OWNED = 4,  // skins owned in the saved record
  LEVEL_REACHED = 5,   // the highest level reached, from 1
};

template <>
struct eng::EnumNames<GameAchievementCondition> {
  static constexpr auto kNames = std::to_array<std::string_view>(
      {"RACES_WON", "PERFECT_LANDINGS", "COINS_EARNED", "DISTANCE", "VEHICLES_OWNED", "LEVEL_REACHED"});
};
