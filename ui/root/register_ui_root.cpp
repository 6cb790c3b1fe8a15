/*
 * Makes the menu base and the controller that switches menus known as component types.
 */
#include "ui/root/register_ui_root.h"

#include "engine/serial/register_component.h"
#include "match/core_controller.h"
#include "ui/root/ui_menu.h"
#include "ui/root/ui_root_controller.h"

void RegisterUIRoot() {
  eng::RegisterComponent<UIMenu>();
  eng::RegisterComponent<UIRootController>();
}
