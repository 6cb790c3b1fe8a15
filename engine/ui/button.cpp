/*
 * Sends pointer clicks and code presses to onClick, only while interactable.
 */
#include "engine/ui/button.h"

namespace eng {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace eng
