/*
 * Registers two asset types and one component, so it has to run before JSON that names them is
 * loaded.
 */
#include "defs/register_defs.h"

#include "defs/core_def.h"
#include "defs/core_def_provider.h"
#include "defs/progression_def.h"
#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"

void RegisterDefs() {
  eng::AssetRegistry::Register<CoreDef>();
  eng::AssetRegistry::Register<ProgressionDef>();
  eng::RegisterComponent<CoreDefProvider>();
}
