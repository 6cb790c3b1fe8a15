#pragma once
#include <cstdint>

// Categories of the saved inventory's identifiers; stored as these integers.
enum class SavedDataTUCategory : int32_t {
  CURRENCY = 0,
  SKIN = 1,
  BEST_SCORE_DEFAULT = 10,
  PLAYER_LEVEL = 11,
  UPGRADE = 20,
};
