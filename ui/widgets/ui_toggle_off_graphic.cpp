/*
 * Hides or shows a graphic against a toggle's state by two routes, the change event and a
 * comparison on each update, which both end in OnValueChanged.
 */
#include "ui/widgets/ui_toggle_off_graphic.h"

#include "engine/core/game_object.h"

namespace Ovix::MoxaToolkit::UI {

void UIToggleOffGraphic::Awake() {
  if (!toggle) toggle.Reset(GetComponent<eng::Toggle>());
  eng::Toggle* t = toggle.get();
  if (!t) return;
  // Removed before it is added, so the handler is not subscribed twice.
  t->onValueChanged -= eng::Bind(this, &UIToggleOffGraphic::OnValueChanged);
  t->onValueChanged += eng::Bind(this, &UIToggleOffGraphic::OnValueChanged);
  OnValueChanged(t->isOn());
}

void UIToggleOffGraphic::OnDestroy() {
  if (eng::Toggle* t = toggle.get()) t->onValueChanged -= eng::Bind(this, &UIToggleOffGraphic::OnValueChanged);
}

void UIToggleOffGraphic::OnEnable() { Update(); }

void UIToggleOffGraphic::Update() {
  // shown_ stays false until a graphic has been written, so an offGraphic assigned after Awake is
  // still brought in line here.
  if (eng::Toggle* t = toggle.get(); t && (!shown_ || t->isOn() != shownOn_)) OnValueChanged(t->isOn());
}

void UIToggleOffGraphic::OnValueChanged(bool on) {
  eng::Graphic* g = offGraphic.get();
  if (!g) return;
  shown_ = true;
  shownOn_ = on;
  g->set_enabled(true);
  // The whole object, so an icon under the off graphic comes and goes with it.
  if (&g->gameObject() != &gameObject()) {
    g->gameObject().SetActive(!on);
  } else {
    g->set_enabled(!on);
  }
}

}  // namespace Ovix::MoxaToolkit::UI
