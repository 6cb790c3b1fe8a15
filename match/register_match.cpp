#include "match/register_match.h"

#include "engine/serial/register_component.h"
#include "match/core_controller.h"
#include "match/input_controller.h"
#include "match/stars_manager.h"

void RegisterMatchComponents() {
  eng::RegisterComponent<InputController>();
  eng::RegisterComponent<CoreController>();
  eng::RegisterComponent<StarsManager>();
}
