#include "defs/register_defs.h"

#include "defs/core_def.h"
#include "defs/core_def_provider.h"
#include "defs/progression_def.h"
#include "engine/core/component_type.h"
#include "engine/serial/asset.h"

void RegisterDefs() {
  eng::AssetRegistry::Register<CoreDef>();
  eng::AssetRegistry::Register<ProgressionDef>();
  eng::ComponentRegistry::Register<CoreDefProvider>();
}
