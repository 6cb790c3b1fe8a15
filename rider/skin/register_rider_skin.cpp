/*
 * Makes the two skin components and the skin definition known to the engine, which has to happen
 * before any asset that uses them is loaded.
 */
#include "rider/skin/register_rider_skin.h"

#include "engine/core/component_type.h"
#include "engine/physics/layer_mask_io.h"
#include "engine/serial/asset.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"
#include "rider/skin/character_skin.h"
#include "rider/skin/player_skin_def.h"
#include "rider/skin/wheel_visual.h"

void RegisterRiderSkinTypes() {
  eng::RegisterComponent<CharacterSkin>();
  eng::RegisterComponent<WheelVisual>();
  eng::AssetRegistry::Register<PlayerSkinDef>();
}
