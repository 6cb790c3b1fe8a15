/*
 * Adds the menu framework's four component types to the engine's component registry in one call,
 * which the screens framework's own registration also makes before adding its types.
 */
#include "ui/framework/register_ui_framework.h"

#include "engine/core/component_type.h"
#include "ui/framework/ui_input_blocker.h"
#include "ui/framework/ui_menu_base.h"
#include "ui/framework/ui_menu_hide_button.h"
#include "ui/framework/ui_menus_controller.h"

void RegisterUIFramework() {
  using namespace Ovix::MoxaToolkit::UI;
  eng::ComponentRegistry::Register<UIInputBlocker>();
  eng::ComponentRegistry::Register<UIMenuBase>();
  eng::ComponentRegistry::Register<UIMenusController>();
  eng::ComponentRegistry::Register<UIMenuHideButton>();
}
