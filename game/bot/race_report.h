#pragma once
#include <cstdint>
#include <string>

// What one race gave, as `--races` prints it: one JSON object per line.
struct RaceReport {
  int64_t level = 0;     // 1-based, as the player sees it
  int32_t seed = 0;      // the level's seed
  std::string result;    // "won", "lost", or "abandoned" (left through the race screen)
  int32_t distance = 0;  // metres down the piste
  int64_t coins = 0;     // coins the race added, pick-ups and distance pay
  double duration = 0;   // seconds of game time from the start to the end of the race

  std::string ToJsonLine() const;
};
