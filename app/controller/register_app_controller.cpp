/*
 * Enrols the module's types with the engine in one call. Components go through RegisterComponent,
 * while MetaDef and VersionData, which derive from eng::Asset, go through the asset registry. The
 * idle and skin controllers are not among them, so this call alone does not cover them.
 */
#include "app/controller/register_app_controller.h"

#include "app/controller/analytics_controller.h"
#include "app/controller/app_controller.h"
#include "app/controller/app_inventory_controller.h"
#include "app/controller/app_settings.h"
#include "app/controller/meta_def.h"
#include "app/controller/version_data.h"
#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"
#include "match/core_controller.h"
#include "profile/saved_data/saved_data_controller.h"
#include "profile/saved_data/saved_data_inventory.h"
#include "profile/upgrades/upgradable_controller.h"

void RegisterAppController() {
  eng::RegisterComponent<AppController>();
  eng::RegisterComponent<AnalyticsController>();
  eng::RegisterComponent<AppSettings>();
  eng::RegisterComponent<AppInventoryController>();
  eng::AssetRegistry::Register<MetaDef>();
  eng::AssetRegistry::Register<VersionData>();
}
