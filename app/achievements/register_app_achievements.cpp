/*
 * Makes the achievement tracker known as a component type and its definition list as an asset
 * type, through the engine's registries.
 */
#include "app/achievements/register_app_achievements.h"

#include "app/achievements/game_achievements_controller.h"
#include "engine/core/component_type.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"

void RegisterAppAchievements() {
  eng::RegisterComponent<GameAchievementsController>();
  eng::AssetRegistry::Register<GameAchievementsDef>();
}
