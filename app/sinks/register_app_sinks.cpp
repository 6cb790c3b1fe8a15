/*
 * Registers StartBoostShop with the engine when called, not at static initialisation.
 */
#include "app/sinks/register_app_sinks.h"

#include "app/sinks/start_boost_shop.h"
#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"

void RegisterAppSinks() { eng::RegisterComponent<StartBoostShop>(); }
