/*
 * Sets the game's time scale and physics step together: a scale of 0.25 turns the default 0.01
 * step into 0.0025.
 */
#include "race/camera/time_manager.h"

#include "engine/core/time.h"

void TimeManager::SetBulletTime(float timeScale) {
  eng::Time::set_timeScale(timeScale);
  // A scale of 0 would make the step zero.
  if (timeScale != 0) eng::Time::set_fixedDeltaTime(defaultFixedTimestep * timeScale);
}

void TimeManager::SetDefaultTime() {
  eng::Time::set_timeScale(defaultTimescale);
  eng::Time::set_fixedDeltaTime(defaultFixedTimestep);
}
