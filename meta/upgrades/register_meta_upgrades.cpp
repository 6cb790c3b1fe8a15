/*
 * Enters the three upgrade asset types in the asset registry and the three components in the
 * component registry. It has to run before content that uses them is loaded, as the test of the
 * shipped statistics does.
 */
#include "meta/upgrades/register_meta_upgrades.h"

#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "meta/upgrades/upgradable_active_at_level.h"
#include "meta/upgrades/upgradable_controller.h"
#include "meta/upgrades/upgradable_def.h"
#include "meta/upgrades/upgradable_float_value.h"
#include "meta/upgrades/upgradable_stat.h"
#include "meta/upgrades/upgradable_with_skin.h"

void RegisterMetaUpgrades() {
  eng::AssetRegistry::Register<UpgradableStat>();
  eng::AssetRegistry::Register<UpgradableDef>();
  eng::AssetRegistry::Register<UpgradableWithSkin>();
  eng::ComponentRegistry::Register<UpgradableController>();
  eng::ComponentRegistry::Register<UpgradableActiveAtLevel>();
  eng::ComponentRegistry::Register<UpgradableFloatValue>();
}
