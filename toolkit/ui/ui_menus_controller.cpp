/*
 * Collects the child menus, shows the default one and hides the rest, then sends Escape releases
 * to the shown menus. Menus report back through PushPopup and PopPopup, which keep the stack that
 * HandleBack walks.
 */
#include "toolkit/ui/ui_menus_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "toolkit/ui/ui_menu_base.h"

namespace Ovix::MoxaToolkit::UI {

void UIMenusController::Awake() {
  allSubMenus_.clear();
  for (UIMenuBase* menu : GetComponentsInChildren<UIMenuBase>(true)) {
    allSubMenus_.emplace_back(menu);
    // The menu needs its controller before the Show below, or it would not be pushed on the stack.
    InitSubMenu(*menu);
  }
  if (UIMenuBase* first = defaultMenu.get()) {
    first->Show();
    HideAllExcept(first);
  } else {
    HideAll();
  }
}

void UIMenusController::InitSubMenu(UIMenuBase& menu) { menu.SetMenuController(this); }

void UIMenusController::HideAll() { HideAllExcept(nullptr); }

void UIMenusController::HideAllExcept(const UIMenuBase* except) {
  // Hide handlers may show other menus; walk a stable list.
  for (size_t i = 0; i < allSubMenus_.size(); ++i) {
    UIMenuBase* menu = allSubMenus_[i].get();
    if (menu && menu != except) menu->Hide();
  }
}

void UIMenusController::PushPopup(UIMenuBase* popup) { popupStack_.emplace_back(popup); }

void UIMenusController::PopPopup(UIMenuBase* popup) {
  // References whose menu no longer exists are dropped in the same pass.
  std::erase_if(popupStack_, [popup](const eng::ObjectRef<UIMenuBase>& m) { return m.get() == popup || !m; });
}

void UIMenusController::Update() {
  if (eng::Input::GetKeyUp(eng::KeyCode::Escape)) HandleBack();
}

void UIMenusController::HandleBack() {
  // OnBack can call Hide, which erases from popupStack_ through PopPopup, so the walk uses a copy
  // to keep its iterators valid.
  backWalk_.assign(popupStack_.begin(), popupStack_.end());
  for (auto it = backWalk_.rbegin(); it != backWalk_.rend(); ++it) {
    UIMenuBase* menu = it->get();
    if (menu && menu->OnBack()) break;
  }
  backWalk_.clear();
}

}  // namespace Ovix::MoxaToolkit::UI
