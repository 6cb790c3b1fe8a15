#include "race/yields/register_race_yields.h"

#include "engine/serial/register_component.h"
#include "race/yields/best_score.h"
#include "race/yields/experience.h"
#include "race/yields/finish_line_trigger.h"
#include "race/yields/sample_target.h"
#include "race/yields/score_controller.h"

void RegisterRaceYields() {
  eng::RegisterComponent<ScoreController>();
  eng::RegisterComponent<SampleTarget>();
  eng::RegisterComponent<FinishLineTrigger>();
  eng::RegisterComponent<BestScore>();
  eng::RegisterComponent<Experience>();
}
