/*
 * Registers the four menu component types with the engine, one call per type. The using directive
 * stays inside the function, so the namespace does not leak into file scope.
 */
#include "toolkit/ui/register_toolkit_ui.h"

#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"
#include "toolkit/ui/ui_input_blocker.h"
#include "toolkit/ui/ui_menu_base.h"
#include "toolkit/ui/ui_menu_hide_button.h"
#include "toolkit/ui/ui_menus_controller.h"

void RegisterToolkitUI() {
  using namespace Ovix::MoxaToolkit::UI;
  eng::RegisterComponent<UIInputBlocker>();
  eng::RegisterComponent<UIMenuBase>();
  eng::RegisterComponent<UIMenusController>();
  eng::RegisterComponent<UIMenuHideButton>();
}
