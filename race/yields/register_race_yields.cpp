/*
 * Makes the component types of the race's yields known to the engine, along with the damage types
 * that the targets rely on. StandaloneLevel calls it before loading its definition, ahead of
 * anything built from that definition.
 */
#include "race/yields/register_race_yields.h"

#include "ambiance/damageable/register_ambiance_damageable.h"
#include "engine/serial/register_component.h"
#include "race/yields/best_score.h"
#include "race/yields/experience.h"
#include "race/yields/finish_line_trigger.h"
#include "race/yields/sample_target.h"
#include "race/yields/score_controller.h"
#include "toolkit/damageable/register_toolkit_damageable.h"

void RegisterRaceYields() {
  eng::RegisterComponent<ScoreController>();
  eng::RegisterComponent<SampleTarget>();
  // The target templates take hits and blink.
  Ovix::Damageable::RegisterToolkitDamageable();
  Ovix::Damageable::RegisterAmbianceDamageable();
  eng::RegisterComponent<FinishLineTrigger>();
  eng::RegisterComponent<BestScore>();
  eng::RegisterComponent<Experience>();
}
