/*
 * Counts updates up to afterFrames, then once shows the submenu whose object name equals `screen`
 * and hides the others, or logs an error listing the names found.
 */
#include "game/screen_showcase.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "toolkit/ui/ui_menu_base.h"
#include "toolkit/ui/ui_menus_controller.h"
#include "ui/root/ui_root_controller.h"

void ScreenShowcase::Update() {
  if (done_ || ++frames_ < afterFrames || !root) return;
  // Set before the search, so an unknown name is reported once, not every frame.
  done_ = true;
  auto* menus = root->gameObject().GetComponent<Ovix::MoxaToolkit::UI::UIMenusController>();
  std::string names;
  if (menus)
    for (const auto& ref : menus->AllSubMenus()) {
      Ovix::MoxaToolkit::UI::UIMenuBase* menu = ref.get();
      if (!menu) continue;
      if (menu->gameObject().name() == screen) {
        menu->Show();
        menus->HideAllExcept(menu);
        return;
      }
      names += (names.empty() ? "" : ", ") + menu->gameObject().name();
    }
  eng::Debug::LogError("--screen: the interface has no screen named \"" + screen + "\" (it has " + names + ")");
}
