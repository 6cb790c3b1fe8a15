/*
 * Registers the tutorial's controller as a component and its script as an asset.
 */
#include "ui/tuto/register_ui_tuto.h"

#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"
#include "ui/tuto/tuto_controller.h"
#include "ui/tuto/tuto_def.h"

void RegisterUITuto() {
  eng::RegisterComponent<TutoController>();
  eng::AssetRegistry::Register<TutoDef>();
}
