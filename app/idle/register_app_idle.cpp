/*
 * Registers IdleController with the engine when called, not at static initialisation.
 */
#include "app/idle/register_app_idle.h"

#include "app/idle/idle_controller.h"
#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"

void RegisterAppIdle() { eng::RegisterComponent<IdleController>(); }
