/*
 * Makes the saga map loadable: its definition goes to the asset registry, while the map, its
 * screen, zones, buttons, grey overlay and menu slot are registered as components.
 */
#include "ui/saga_map/register_ui_saga_map.h"

#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"
#include "ui/saga_map/saga_map_def.h"
#include "ui/saga_map/ui_grey_above.h"
#include "ui/saga_map/ui_map_slot.h"
#include "ui/saga_map/ui_saga_map.h"
#include "ui/saga_map/ui_saga_map_button.h"
#include "ui/saga_map/ui_saga_map_zone.h"

void RegisterUISagaMap() {
  eng::AssetRegistry::Register<SagaMapDef>();
  eng::RegisterComponent<UISagaMap>();
  eng::RegisterComponent<UISagaMapMenu>();
  eng::RegisterComponent<UISagaMapZone>();
  eng::RegisterComponent<UISagaMapButton>();
  eng::RegisterComponent<UIGreyAbove>();
  eng::RegisterComponent<UIMapSlot>();
}
