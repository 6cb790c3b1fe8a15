/*
 * Makes the upgrade types known to the engine in two groups: definitions that are loaded as assets
 * go to AssetRegistry, and behaviours attached to game objects go to RegisterComponent. A new type
 * of either kind needs its own line in the matching group.
 */
#include "profile/upgrades/register_profile_upgrades.h"

#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/upgrades/upgradable_active_at_level.h"
#include "profile/upgrades/upgradable_controller.h"
#include "profile/upgrades/upgradable_def.h"
#include "profile/upgrades/upgradable_float_value.h"
#include "profile/upgrades/upgradable_stat.h"
#include "profile/upgrades/upgradable_with_skin.h"

void RegisterProfileUpgrades() {
  eng::AssetRegistry::Register<UpgradableStat>();
  eng::AssetRegistry::Register<UpgradableDef>();
  eng::AssetRegistry::Register<UpgradableWithSkin>();
  eng::RegisterComponent<UpgradableController>();
  eng::RegisterComponent<UpgradableActiveAtLevel>();
  eng::RegisterComponent<UpgradableFloatValue>();
}
