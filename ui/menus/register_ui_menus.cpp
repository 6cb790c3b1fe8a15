/*
 * Registers the menus' screens and popups, the upgrade and boost widgets and the click-sound pair
 * as engine component types. A new menu component needs its own line here to be registered by this
 * call.
 */
#include "ui/menus/register_ui_menus.h"

#include "engine/serial/register_component.h"
#include "ui/menus/button_click_sound.h"
#include "ui/menus/button_sounds_controller.h"
#include "ui/menus/ui_confirm_popup.h"
#include "ui/menus/ui_main_menu.h"
#include "ui/menus/ui_settings.h"
#include "ui/menus/ui_start_boost_button.h"
#include "ui/menus/ui_upgrade_item.h"
#include "ui/menus/ui_upgrade_menu.h"

void RegisterUIMenus() {
  eng::RegisterComponent<UIConfirmPopup>();
  eng::RegisterComponent<UISettings>();
  eng::RegisterComponent<UIMainMenu>();
  eng::RegisterComponent<UIUpgradeItem>();
  eng::RegisterComponent<UIUpgradeMenu>();
  eng::RegisterComponent<ButtonSoundsController>();
  eng::RegisterComponent<ButtonClickSound>();
  eng::RegisterComponent<UIStartBoostButton>();
}
