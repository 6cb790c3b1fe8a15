/*
 * Implements a switch and the group that makes switches exclusive. A toggle changes its own state
 * first and then tells its group, which switches the others off through the same setter. Enabled
 * toggles register with their group and leave it when disabled.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace eng {

void Toggle::set_group(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_.Reset(g);
  if (g && isActiveAndEnabled()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

// When B turns on while A is on, A's nested call finds B already on and stays off, so A's event
// fires before B's.
void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  bool was = isOn_;
  isOn_ = on;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
    // A group that may not be empty keeps its last toggle on.
    if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      isOn_ = true;
      g->NotifyToggleOn(this, notify);
    }
  }
  // A refused switch-off ends here, with no fade and no event.
  if (isOn_ == was) return;
  ShowGraphic(false);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic(bool instant) {
  if (Graphic* g = graphic.get()) {
    Color t = g->tint();
    t.a = isOn_ ? 1.0f : 0.0f;
    g->CrossFadeColor(t, instant ? 0.0f : 0.1f, true, true);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  set_isOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this, false);
  }
  ShowGraphic(true);
}

// isOn_ is kept, so a toggle that was on takes over the group again when re-enabled.
void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
  for (auto& r : toggles_)
    if (r.get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  std::erase_if(toggles_, [&](const ObjectRef<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
  // Iterates over a copy because onValueChanged handlers may add or remove toggles.
  auto list = toggles_;
  for (auto& r : list) {
    Toggle* o = r.get();
    if (!o || o == t) continue;
    if (notify)
      o->set_isOn(false);
    else
      o->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const ObjectRef<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool old = allowSwitchOff;
  // Without this, the last toggle would turn itself back on.
  allowSwitchOff = true;
  auto list = toggles_;
  for (auto& r : list) {
    if (Toggle* t = r.get()) {
      if (notify)
        t->set_isOn(false);
      else
        t->SetIsOnWithoutNotify(false);
    }
  }
  allowSwitchOff = old;
}

// Turns on the earliest registered toggle, with its event.
void ToggleGroup::EnsureValidState() {
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty())
    if (Toggle* t = toggles_.front().get()) t->set_isOn(true);
}

}  // namespace eng
