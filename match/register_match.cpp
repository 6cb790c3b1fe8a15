/*
 * Fills the registries a match is loaded through. The grouped functions run first, covering
 * definitions, characters, rider movement, rider camera and yields, and the remaining types are
 * then registered here one by one. All of these are components except the last.
 */
#include "match/register_match.h"

#include "ambiance/ambiance_controller.h"
#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "match/characters/register_match_characters.h"
#include "match/core_controller.h"
#include "match/defs/register_match_defs.h"
#include "match/input_controller.h"
#include "match/stars_manager.h"
#include "match/yields/register_match_yields.h"
#include "rider/camera/register_rider_camera.h"
#include "rider/movement/register_rider_movement.h"

void RegisterMatchComponents() {
  RegisterMatchDefs();
  RegisterMatchCharacters();
  RegisterRiderMovement();
  RegisterRiderCamera();
  RegisterMatchYields();
  eng::ComponentRegistry::Register<InputController>();
  eng::ComponentRegistry::Register<CoreController>();
  eng::ComponentRegistry::Register<StaticDecor>();
  eng::ComponentRegistry::Register<LevelBuilderMultipleSections>();
  eng::ComponentRegistry::Register<StarsManager>();
  eng::ComponentRegistry::Register<Section>();
  eng::ComponentRegistry::Register<SpawnPos>();
  eng::ComponentRegistry::Register<Ambiance::AmbianceController>();
  // A skin definition is an asset rather than a component, so it goes into the other registry.
  eng::AssetRegistry::Register<PlayerSkinDef>();
}
