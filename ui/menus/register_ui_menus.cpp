#include "ui/menus/register_ui_menus.h"

#include "engine/core/component_type.h"
#include "ui/menus/button_click_sound.h"
#include "ui/menus/button_sounds_controller.h"
#include "ui/menus/ui_confirm_popup.h"
#include "ui/menus/ui_main_menu.h"
#include "ui/menus/ui_settings.h"
#include "ui/menus/ui_upgrade_item.h"
#include "ui/menus/ui_upgrade_menu.h"
#include "ui/root/register_ui_root.h"
#include "ui/widgets/register_ui_widgets.h"

void RegisterUIMenus() {
  RegisterUIRoot();
  RegisterUIWidgets();
  eng::ComponentRegistry::Register<UIConfirmPopup>();
  eng::ComponentRegistry::Register<UISettings>();
  eng::ComponentRegistry::Register<UIMainMenu>();
  eng::ComponentRegistry::Register<UIUpgradeItem>();
  eng::ComponentRegistry::Register<UIUpgradeMenu>();
  eng::ComponentRegistry::Register<ButtonSoundsController>();
  eng::ComponentRegistry::Register<ButtonClickSound>();
}
