/*
 * Puts two component types and one asset type into the engine's registries; the skin content tests
 * call it before loading definitions.
 */
#include "rider/skin/register_rider_skin.h"

#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "rider/skin/character_skin.h"
#include "rider/skin/player_skin_def.h"
#include "rider/skin/wheel_visual.h"

void RegisterRiderSkinTypes() {
  eng::ComponentRegistry::Register<CharacterSkin>();
  eng::ComponentRegistry::Register<WheelVisual>();
  eng::AssetRegistry::Register<PlayerSkinDef>();
}
