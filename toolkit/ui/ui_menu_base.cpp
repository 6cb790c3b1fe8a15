/*
 * Runs a menu's show and hide cycle: object activation, animator triggers, events and the
 * controller's popup stack. Show activates and then pushes the menu; Hide pops it and then either
 * starts the hide animation or deactivates at once. Both go through GetAnimParameter, so a menu
 * without a usable animator still works.
 */
#include "toolkit/ui/ui_menu_base.h"

#include "engine/core/game_object.h"
#include "toolkit/ui/ui_menus_controller.h"

namespace Ovix::MoxaToolkit::UI {

UIMenuBase::UIMenuBase() {
  RegisterEvent("DisableNow", [this] { DisableNow(); });
}

std::optional<int> UIMenuBase::GetAnimParameter(std::string_view name) const {
  eng::Animator* anim = animator.get();
  if (!anim || !anim->gameObject().activeInHierarchy()) return std::nullopt;
  int hash = eng::Animator::StringToHash(name);
  // The hash comparison rejects most parameters cheaply; the name comparison rules out a hash
  // collision.
  for (const auto& p : anim->parameters())
    if (p.nameHash == hash && p.name == name) return hash;
  return std::nullopt;
}

void UIMenuBase::ResetTrigger(std::string_view id) {
  if (auto hash = GetAnimParameter(id)) animator->ResetTrigger(*hash);
}

void UIMenuBase::Show() {
  // Activation comes first because GetAnimParameter finds nothing while the object is inactive.
  gameObject().SetActive(true);
  if (eng::GameObject* extra = toEnableOnShow.get()) extra->SetActive(true);
  ResetTrigger("Hide");
  if (auto show = GetAnimParameter("Show")) animator->SetTrigger(*show);
  shown_ = true;
  onShow.Invoke(gameObject().name());
  if (UIMenusController* controller = menuController.get()) controller->PushPopup(this);
}

void UIMenuBase::Hide() {
  // Cleared before the handlers run, so a reactivation from here on does not replay "Show" in
  // OnEnable.
  shown_ = false;
  onHide.Invoke(gameObject().name());
  if (UIMenusController* controller = menuController.get()) controller->PopPopup(this);
  ResetTrigger("Show");
  // Without a "Hide" parameter no trigger is set to start a hide clip, so the object is
  // deactivated directly.
  if (auto hide = GetAnimParameter("Hide"))
    animator->SetTrigger(*hide);
  else
    DisableNow();
}

void UIMenuBase::OnEnable() {
  if (!shown_) return;
  ResetTrigger("Hide");
  if (auto show = GetAnimParameter("Show")) animator->SetTrigger(*show);
}

bool UIMenuBase::OnBack() {
  if (!hideOnBack) return false;
  Hide();
  return true;
}

void UIMenuBase::DisableNow() { gameObject().SetActive(false); }

void UIMenuBase::OnInteraction(const std::string& interactionId) {
  onInteraction.Invoke(gameObject().name(), interactionId);
}

}  // namespace Ovix::MoxaToolkit::UI
