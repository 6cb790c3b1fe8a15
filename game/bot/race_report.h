#pragma once
#include <cstdint>
#include <string>

// What one race gave, as `--races` prints it: one JSON object per line.
struct RaceReport {
  int64_t level = 0;     // 1-based, as the player sees it
  int32_t seed = 0;      // the level's seed
  std::string result;    // "won", "lost", or "abandoned" (left through the race screen)
  std::string end;       // how it ended: "finish", "water", "fuel", "obstacle" or "abandoned"
  int32_t distance = 0;  // metres down the piste
  int64_t coins = 0;     // coins the race added, pick-ups and distance pay
  double duration = 0;   // seconds of game time from the start to the end of the race
  int32_t perfect = 0;   // landings judged Perfect
  int32_t bad = 0;       // landings judged Bad
  int32_t targets = 0;   // scoring targets hit
  int32_t stars = 0;     // stars the race's score earned
  int32_t jumps = 0;     // releases on the ground that jumped
  float headingOff = 0;  // median degrees between the rider's heading and the piste's
  int64_t spent = 0;     // coins spent in the menu before the race
  int64_t bank = 0;      // coins held once the race's coins are collected
  // The tutorial was over when the race's coins were in (its saved flag).
  bool tutoEnded = false;
  std::string section;  // the section the race ended on (its template's name)

  std::string ToJsonLine() const;
};
