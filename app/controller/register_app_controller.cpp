#include "app/controller/register_app_controller.h"

#include "app/controller/analytics_controller.h"
#include "app/controller/app_controller.h"
#include "app/controller/app_inventory_controller.h"
#include "app/controller/app_settings.h"
#include "app/controller/meta_def.h"
#include "app/controller/version_data.h"
#include "engine/core/component_type.h"
#include "engine/serial/asset.h"

void RegisterAppController() {
  eng::ComponentRegistry::Register<AppController>();
  eng::ComponentRegistry::Register<AnalyticsController>();
  eng::ComponentRegistry::Register<AppSettings>();
  eng::ComponentRegistry::Register<AppInventoryController>();
  eng::AssetRegistry::Register<MetaDef>();
  eng::AssetRegistry::Register<VersionData>();
}
