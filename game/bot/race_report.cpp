/*
 * Builds an insertion-ordered object, so keys print in the order assigned, with duration rounded
 * to hundredths.
 */
#include "game/bot/race_report.h"

#include <cmath>

#include <nlohmann/json.hpp>

std::string RaceReport::ToJsonLine() const {
  nlohmann::ordered_json j;
  j["level"] = level;
  j["seed"] = seed;
  j["result"] = result;
  j["distance"] = distance;
  j["coins"] = coins;
  j["duration"] = std::round(duration * 100.0) / 100.0;
  return j.dump();
}
