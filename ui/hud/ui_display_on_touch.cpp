/*
 * Moves a hand to the pointer and drives the animator's IsVisible flag. When neither the key nor
 * the definition asks for the hand, it is hidden and stays where it was.
 */
#include "ui/hud/ui_display_on_touch.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"

void UIDisplayOnTouch::OnEnable() {
  // Only the first enable resets the state.
  if (enabledOnce_) return;
  enabledOnce_ = true;
  isShown_ = false;
  if (eng::Animator* a = humanHandAnim.get()) a->SetBool("IsVisible", false);
}

void UIDisplayOnTouch::Update() {
  const bool key = eng::Input::GetKey(eng::KeyCode::H);
  const ::CoreDef* def = CoreDef.get();
  bool visible = false;
  if (key || (def && def->showHumanHand)) {
    eng::Animator* a = humanHandAnim.get();
    eng::Transform& hand = a ? a->transform() : transform();
    const eng::Vector2 p = eng::Input::mousePosition();
    hand.set_position(eng::Vector3(p.x, p.y, hand.position().z));
    visible = key || eng::Input::touchCount() > 0;
  }
  // The animator is told only about changes, not every frame.
  if (visible != isShown_) {
    isShown_ = visible;
    if (eng::Animator* a = humanHandAnim.get()) a->SetBool("IsVisible", visible);
  }
}
