#pragma once
#include <cstdint>
#include <string>

// The idle income's settings, part of the meta definitions.
struct IdleConf {
  std::string upgradableFloatTypeId = "income";  // informative: the rate comes from the controller's rewardsPerHour
  double minIdleDurationSeconds = 600;           // away at least this long before anything is offered
  double maxIdleDurationSeconds = 8 * 3600;      // time away counted at most
  int32_t rewardedVideoMultiplier = 3;           // the factor after a completed video, when no gauge sets one
  // Coins per hour for each unit of the income statistic's value (x1 at its first level).
  float coinsPerHourPerIncome = 60;

  template <class V>
  void Reflect(V& v) {
    v("upgradableFloatTypeId", upgradableFloatTypeId);
    v("minIdleDurationSeconds", minIdleDurationSeconds);
    v("maxIdleDurationSeconds", maxIdleDurationSeconds);
    v("rewardedVideoMultiplier", rewardedVideoMultiplier);
    v("coinsPerHourPerIncome", coinsPerHourPerIncome);
  }
};
