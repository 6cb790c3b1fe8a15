#include "match/register_match.h"

#include "engine/serial/register_component.h"
#include "match/core_controller.h"
#include "match/input_controller.h"
#include "match/stars_manager.h"
#include "race/camera/cam_controller.h"
#include "race/yields/score_controller.h"
#include "rider/skin/player_skin_def.h"
#include "track/level_builder/level_builder_multiple_sections.h"
#include "track/level_builder/static_decor.h"

void RegisterMatchComponents() {
  eng::RegisterComponent<InputController>();
  eng::RegisterComponent<CoreController>();
  eng::RegisterComponent<StarsManager>();
}
