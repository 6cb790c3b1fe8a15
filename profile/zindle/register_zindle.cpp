/*
 * Registers a single component type, MetaZindle, with the engine's component registration.
 */
#include "profile/zindle/register_zindle.h"

#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"
#include "profile/zindle/meta_zindle.h"

void RegisterZindle() { eng::RegisterComponent<MetaZindle>(); }
