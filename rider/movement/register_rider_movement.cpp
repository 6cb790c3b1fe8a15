/*
 * Registers the rider's movement component and its debug panel with the engine's component system
 * in a single call.
 */
#include "rider/movement/register_rider_movement.h"

#include "engine/core/component_type.h"
#include "engine/physics/layer_mask_io.h"
#include "engine/serial/register_component.h"
#include "rider/movement/player_movement.h"
#include "rider/movement/rider_debug_panel.h"

void RegisterRiderMovement() {
  eng::RegisterComponent<PlayerMovement>();
  eng::RegisterComponent<RiderDebugPanel>();
}
