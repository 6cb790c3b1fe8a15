/*
 * Registers the controller that holds the player's saved record as a component type.
 */
#include "profile/saved_data/register_profile_saved_data.h"

#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"
#include "profile/saved_data/saved_data_controller.h"

void RegisterProfileSavedData() { eng::RegisterComponent<SavedDataController>(); }
