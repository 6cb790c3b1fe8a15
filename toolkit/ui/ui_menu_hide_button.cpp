/*
 * Connects the button on its own object to the nearest menu among its parents: Awake subscribes
 * OnClick, OnDestroy unsubscribes it.
 */
#include "toolkit/ui/ui_menu_hide_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "toolkit/ui/ui_menu_base.h"

namespace Ovix::MoxaToolkit::UI {

void UIMenuHideButton::Awake() {
  if (auto* b = GetComponent<eng::Button>()) {
    // Removing first keeps a single subscription if Awake runs again; otherwise one click would
    // call Hide twice.
    b->onClick -= eng::Bind(this, &UIMenuHideButton::OnClick);
    b->onClick += eng::Bind(this, &UIMenuHideButton::OnClick);
  }
}

void UIMenuHideButton::OnDestroy() {
  if (auto* b = GetComponent<eng::Button>()) b->onClick -= eng::Bind(this, &UIMenuHideButton::OnClick);
}

void UIMenuHideButton::OnClick() {
  if (auto* menu = GetComponentInParent<UIMenuBase>()) menu->Hide();
}

}  // namespace Ovix::MoxaToolkit::UI
