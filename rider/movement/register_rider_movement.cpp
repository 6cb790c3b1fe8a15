/*
 * Registers the rider's physics and debug panel as component types; objects using them need this
 * first.
 */
#include "rider/movement/register_rider_movement.h"

#include "engine/core/component_type.h"
#include "rider/movement/player_movement.h"
#include "rider/movement/rider_debug_panel.h"

void RegisterRiderMovement() {
  eng::ComponentRegistry::Register<PlayerMovement>();
  eng::ComponentRegistry::Register<RiderDebugPanel>();
}
