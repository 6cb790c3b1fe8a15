#include "match/register_match.h"

#include "ambiance/register_ambiance.h"
#include "defs/register_defs.h"
#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "match/core_controller.h"
#include "match/input_controller.h"
#include "match/stars_manager.h"
#include "race/camera/register_race_camera.h"
#include "race/characters/register_race_characters.h"
#include "race/yields/register_race_yields.h"
#include "rider/movement/register_rider_movement.h"

void RegisterMatchComponents() {
  RegisterDefs();
  RegisterRaceCharacters();
  RegisterRiderMovement();
  RegisterRaceCamera();
  RegisterRaceYields();
  eng::ComponentRegistry::Register<InputController>();
  eng::ComponentRegistry::Register<CoreController>();
  eng::ComponentRegistry::Register<StaticDecor>();
  eng::ComponentRegistry::Register<LevelBuilderMultipleSections>();
  eng::ComponentRegistry::Register<StarsManager>();
  eng::ComponentRegistry::Register<Section>();
  eng::ComponentRegistry::Register<SpawnPos>();
  // The shipped sections and decor follow the theme through the ambiance components.
  Ambiance::RegisterAmbiance();
  eng::AssetRegistry::Register<PlayerSkinDef>();
}
