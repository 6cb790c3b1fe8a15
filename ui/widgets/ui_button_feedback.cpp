/*
 * Pointer events only set target_, and Update eases scale_ towards it and writes it to the
 * transform. The click and toggle handlers are bound in Awake, removed in OnDestroy and share one
 * sound.
 */
#include "ui/widgets/ui_button_feedback.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace Ovix::MoxaToolkit::UI {

void UIButtonFeedback::Awake() {
  if (auto* b = GetComponent<eng::Button>()) {
    // Removing first keeps a repeated Awake from binding the handler twice.
    b->onClick -= eng::Bind(this, &UIButtonFeedback::OnClick);
    b->onClick += eng::Bind(this, &UIButtonFeedback::OnClick);
  }
  if (auto* t = GetComponent<eng::Toggle>()) {
    t->onValueChanged -= eng::Bind(this, &UIButtonFeedback::OnToggle);
    t->onValueChanged += eng::Bind(this, &UIButtonFeedback::OnToggle);
  }
}

void UIButtonFeedback::OnDestroy() {
  if (auto* b = GetComponent<eng::Button>()) b->onClick -= eng::Bind(this, &UIButtonFeedback::OnClick);
  if (auto* t = GetComponent<eng::Toggle>()) t->onValueChanged -= eng::Bind(this, &UIButtonFeedback::OnToggle);
}

void UIButtonFeedback::OnDisable() {
  // Update does not run while disabled, so a half-finished press is reset here at once.
  target_ = scale_ = 1.0f;
  transform().set_localScale(eng::Vector3(1.0f));
}

bool UIButtonFeedback::Interactable() const {
  auto* s = GetComponent<eng::Selectable>();
  return !s || s->IsInteractable();
}

void UIButtonFeedback::OnPointerDown(eng::PointerEventData&) {
  if (Interactable()) target_ = pressedScale;
}

void UIButtonFeedback::OnPointerUp(eng::PointerEventData&) { target_ = 1.0f; }

void UIButtonFeedback::Update() {
  if (scale_ == target_) return;
  // The exponential keeps the easing independent of frame rate: at speed 14 and 0.016 s, k = 1 -
  // e^-0.224, about 0.2.
  float k = 1.0f - std::exp(-speed * eng::Time::unscaledDeltaTime());
  scale_ += (target_ - scale_) * k;
  // Snapping the last thousandth lets the early return above take effect.
  if (std::fabs(scale_ - target_) < 1e-3f) scale_ = target_;
  transform().set_localScale(eng::Vector3(scale_, scale_, 1.0f));
}

void UIButtonFeedback::OnClick() {
  // At the root: a player object under a laid-out rect would join its layout.
  clickSound.Play(nullptr);
}

}  // namespace Ovix::MoxaToolkit::UI
