/*
 * Enters SavedDataController in the component registry, so scene files can name it.
 */
#include "app/saved_data/register_app_saved_data.h"

#include "app/saved_data/saved_data_controller.h"
#include "engine/core/component_type.h"

void RegisterAppSavedData() { eng::ComponentRegistry::Register<SavedDataController>(); }
