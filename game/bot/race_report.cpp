/*
 * Turns a finished RaceReport into one line of JSON, keeping keys in the order they are assigned
 * and leaving out only an empty section.
 */
#include "game/bot/race_report.h"

#include <cmath>

#include <nlohmann/json.hpp>

std::string RaceReport::ToJsonLine() const {
  nlohmann::ordered_json j;
  j["level"] = level;
  j["seed"] = seed;
  j["result"] = result;
  j["end"] = end;
  j["distance"] = distance;
  j["coins"] = coins;
  j["spent"] = spent;
  j["bank"] = bank;
  // Kept to two decimals: 12.346 becomes 1234.6, rounds to 1235 and prints as 12.35.
  j["duration"] = std::round(duration * 100.0) / 100.0;
  j["perfect"] = perfect;
  j["bad"] = bad;
  j["targets"] = targets;
  j["stars"] = stars;
  j["jumps"] = jumps;
  j["headingOff"] = std::round(headingOff * 10.0) / 10.0;
  j["tutoEnded"] = tutoEnded;
  if (!section.empty()) j["section"] = section;
  return j.dump();
}
