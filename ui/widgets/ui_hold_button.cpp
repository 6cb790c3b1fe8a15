/*
 * Keeps the time of the press, with a negative value for none, and compares it with the game clock
 * in Update.
 */
#include "ui/widgets/ui_hold_button.h"

#include "engine/core/time.h"

namespace Ovix::MoxaToolkit::UI {

void UIHoldButton::OnPointerDown(eng::PointerEventData&) { holdTime_ = eng::Time::time(); }

void UIHoldButton::OnPointerUp(eng::PointerEventData&) { holdTime_ = -1.0f; }

void UIHoldButton::Update() {
  if (holdTime_ < 0.0f) return;
  if (eng::Time::time() - holdTime_ > holdDuration) {
    // Cleared before the event, so one press fires once.
    holdTime_ = -1.0f;
    onHold.Invoke();
  }
}

}  // namespace Ovix::MoxaToolkit::UI
