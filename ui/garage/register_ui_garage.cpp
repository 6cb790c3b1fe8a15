/*
 * Registers the garage screen and its item type through one call.
 */
#include "ui/garage/register_ui_garage.h"

#include "engine/serial/register_component.h"
#include "ui/garage/ui_garage.h"
#include "ui/garage/ui_garage_item.h"

void RegisterUIGarage() {
  eng::RegisterComponent<UIGarage>();
  eng::RegisterComponent<UIGarageItem>();
}
