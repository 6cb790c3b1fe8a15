/*
 * Registers two asset types and one component type with the engine's registries, so a single call
 * to RegisterMatchDefs covers all three.
 */
#include "match/defs/register_match_defs.h"

#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "match/defs/core_def.h"
#include "match/defs/core_def_provider.h"
#include "match/defs/progression_def.h"

void RegisterMatchDefs() {
  eng::AssetRegistry::Register<CoreDef>();
  eng::AssetRegistry::Register<ProgressionDef>();
  eng::ComponentRegistry::Register<CoreDefProvider>();
}
