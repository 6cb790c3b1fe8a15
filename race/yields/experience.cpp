/*
 * Accumulates points, reads the level off the curve and announces points before levels.
 */
#include "race/yields/experience.h"

#include <cmath>

int32_t Experience::GainXp(float xp) {
  // Written as a negation so that NaN is refused too.
  if (!(xp > 0) || !enabled()) return 0;
  currentXp_ += xp;
  const float next = experienceCurve.Evaluate(currentXp_);
  const float old = currentLevel;
  currentLevel = next;
  // Going from 0.5 to 2.0 gains 2.
  const int32_t gained = static_cast<int32_t>(std::trunc(next)) - static_cast<int32_t>(std::trunc(old));
  didGainXp.Invoke(xp);
  if (gained > 0) didLevelUp.Invoke(gained);
  return gained;
}

float Experience::GetCurrentLevelRatio() const { return currentLevel - std::trunc(currentLevel); }
