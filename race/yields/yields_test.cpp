/*
 * Checks the coin total and the experience counter, mostly by summing what their events deliver.
 * Only the experience test creates a world, ahead of the game object that carries its component.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "race/yields/core_currencies_controller.h"
#include "race/yields/experience.h"

namespace {

TEST(CoreCurrencies, MultiplyPaysOnlyTheDifferenceOncePerRace) {
  CoreCurrenciesController c;
  c.Setup({.currencyMultiplier = 3});
  int64_t paid = 0;
  int multiplied = 0;
  c.onWinCurrencies.Add([&](int32_t n, eng::GameObject*) { paid += n; });
  c.onMultiplyCurrencies.Add([&] { ++multiplied; });
  c.WinCurrency(20, nullptr);
  c.MultiplyCurrencies(nullptr);
  EXPECT_EQ(c.CurrenciesWon(), 60);
  EXPECT_EQ(paid, 20 + 40);
  c.MultiplyCurrencies(nullptr);  // once per race
  EXPECT_EQ(c.CurrenciesWon(), 60);
  EXPECT_EQ(multiplied, 1);
  // Reset also clears the once-per-race mark, so the second multiplication runs: 2,000,000,000
  // times 3 exceeds the 32-bit maximum of 2,147,483,647 and stops there.
  c.Reset();
  c.WinCurrency(2'000'000'000, nullptr);
  c.MultiplyCurrencies(nullptr);  // saturates instead of wrapping negative
  EXPECT_EQ(c.CurrenciesWon(), INT32_MAX);
}

TEST(Experience, GainsLevelsAlongTheCurveAndIgnoresNothingOrDisabled) {
  eng::World world;
  auto* xp = eng::GameObject::Create("Xp")->AddComponent<Experience>();
  // Each step is the length of one level: 5 points are half of the first, and 30 complete both, 10
  // + 20.
  xp->experienceCurve.steps = {10, 20};
  int levelUps = 0, gains = 0;
  xp->didLevelUp.Add([&](int32_t n) { levelUps += n; });
  xp->didGainXp.Add([&](float) { ++gains; });
  EXPECT_EQ(xp->GainXp(0), 0);
  EXPECT_EQ(gains, 0);
  EXPECT_EQ(xp->GainXp(5), 0);
  EXPECT_FLOAT_EQ(xp->GetCurrentLevelRatio(), 0.5f);
  EXPECT_EQ(xp->GainXp(25), 2);  // 30: past both steps
  EXPECT_EQ(levelUps, 2);
  xp->set_enabled(false);
  EXPECT_EQ(xp->GainXp(10), 0);
  EXPECT_FLOAT_EQ(xp->currentXp(), 30.0f);
}

}  // namespace
