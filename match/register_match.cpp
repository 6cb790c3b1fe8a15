#include "match/register_match.h"

#include "ambiance/ambiance_controller.h"
#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "match/core_controller.h"
#include "match/defs/register_match_defs.h"

void RegisterMatchComponents() {
  RegisterMatchDefs();
  eng::ComponentRegistry::Register<CoreController>();
  // Stand-ins, until their modules register the real ones.
  eng::ComponentRegistry::Register<CamController>();
  eng::ComponentRegistry::Register<ScoreController>();
  eng::ComponentRegistry::Register<StaticDecor>();
  eng::ComponentRegistry::Register<LevelBuilderMultipleSections>();
  eng::ComponentRegistry::Register<StarsManager>();
  eng::ComponentRegistry::Register<BestScore>();
  eng::ComponentRegistry::Register<Section>();
  eng::ComponentRegistry::Register<SpawnPos>();
  eng::ComponentRegistry::Register<Player>();
  eng::ComponentRegistry::Register<PlayerMovement>();
  eng::ComponentRegistry::Register<Character>();
  eng::ComponentRegistry::Register<TeamHandler>();
  eng::ComponentRegistry::Register<AI>();
  eng::ComponentRegistry::Register<Ambiance::AmbianceController>();
  eng::AssetRegistry::Register<PlayerSkinDef>();
}
