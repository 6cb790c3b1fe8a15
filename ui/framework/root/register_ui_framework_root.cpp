/*
 * Runs the menu framework's registration first, then adds the two screen types, so one call covers
 * both sets.
 */
#include "ui/framework/root/register_ui_framework_root.h"

#include "engine/core/component_type.h"
#include "ui/framework/register_ui_framework.h"
#include "ui/framework/root/ui_menu.h"
#include "ui/framework/root/ui_root_controller.h"

void RegisterUIFrameworkRoot() {
  RegisterUIFramework();
  eng::ComponentRegistry::Register<UIMenu>();
  eng::ComponentRegistry::Register<UIRootController>();
}
