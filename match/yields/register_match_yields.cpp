/*
 * Puts the yields' components in the registry together with the toolkit's effect types, which
 * SampleTarget refers to for its hit effect. RegisterMatchComponents calls this before registering
 * the components it lists itself.
 */
#include "match/yields/register_match_yields.h"

#include "engine/core/component_type.h"
#include "match/yields/best_score.h"
#include "match/yields/experience.h"
#include "match/yields/finish_line_trigger.h"
#include "match/yields/sample_target.h"
#include "match/yields/score_controller.h"
#include "toolkit/fx/register_fx.h"

void RegisterMatchYields() {
  Ovix::MoxaToolkit::RegisterFxTypes();
  eng::ComponentRegistry::Register<ScoreController>();
  eng::ComponentRegistry::Register<SampleTarget>();
  eng::ComponentRegistry::Register<FinishLineTrigger>();
  eng::ComponentRegistry::Register<BestScore>();
  eng::ComponentRegistry::Register<Experience>();
}
