#include "ui/root/register_ui_root.h"

#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"
#include "toolkit/ui/register_toolkit_ui.h"
#include "ui/root/ui_menu.h"
#include "ui/root/ui_root_controller.h"

void RegisterUIRoot() {
  RegisterToolkitUI();
  eng::RegisterComponent<UIMenu>();
  eng::RegisterComponent<UIRootController>();
}
