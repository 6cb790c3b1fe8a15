#include "match/register_match.h"

#include "ambiance/ambiance_controller.h"
#include "defs/register_defs.h"
#include "engine/core/component_type.h"
#include "engine/physics/layer_mask_io.h"
#include "engine/serial/asset.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"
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
  eng::RegisterComponent<InputController>();
  eng::RegisterComponent<CoreController>();
  eng::RegisterComponent<StaticDecor>();
  eng::RegisterComponent<LevelBuilderMultipleSections>();
  eng::RegisterComponent<StarsManager>();
  eng::RegisterComponent<Section>();
  eng::RegisterComponent<SpawnPos>();
  eng::RegisterComponent<Ambiance::AmbianceController>();
  eng::AssetRegistry::Register<PlayerSkinDef>();
}
