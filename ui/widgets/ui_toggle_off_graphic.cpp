/*
 * Keeps a graphic's enabled state opposite to a toggle's from Awake until OnDestroy, by listening
 * for the toggle's changes.
 */
#include "ui/widgets/ui_toggle_off_graphic.h"

#include "engine/core/game_object.h"

namespace Ovix::MoxaToolkit::UI {

void UIToggleOffGraphic::Awake() {
  if (!toggle) toggle.Reset(GetComponent<eng::Toggle>());
  eng::Toggle* t = toggle.get();
  if (!t) return;
  // Removing first leaves a single subscription even if Awake runs again.
  t->onValueChanged -= eng::Bind(this, &UIToggleOffGraphic::OnValueChanged);
  t->onValueChanged += eng::Bind(this, &UIToggleOffGraphic::OnValueChanged);
  // Applies the starting state without waiting for a change.
  OnValueChanged(t->isOn());
}

void UIToggleOffGraphic::OnDestroy() {
  if (eng::Toggle* t = toggle.get()) t->onValueChanged -= eng::Bind(this, &UIToggleOffGraphic::OnValueChanged);
}

void UIToggleOffGraphic::OnValueChanged(bool on) {
  if (eng::Graphic* g = offGraphic.get()) g->set_enabled(!on);
}

}  // namespace Ovix::MoxaToolkit::UI
