/*
 * Turns interactability, pointer and selection flags into one visual state and fades the target
 * graphic to that state's colour. The event handlers change a flag and then refresh; ApplyState
 * remembers the last state, so repeated refreshes without a change return early.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace eng {

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

// Switching off drops a press and gives up the selection, but keeps pointerInside_, so a control
// under the pointer can show its highlight again when switched back on.
void Selectable::set_interactable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) {
    pointerDown_ = false;
    if (World* w = world(); w && hasSelection_) {
      auto& es = EventSystem::Of(*w);
      // Clears the selection only if it is still this object, so another control's selection
      // survives.
      if (es.currentSelectedGameObject() == &gameObject()) es.SetSelectedGameObject(nullptr);
    }
  }
  RefreshState();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const { return StateFor(IsInteractable()); }

// The order of the tests is the priority. A held control whose pointer has left shows Selected if
// it has the selection, otherwise Normal.
Selectable::SelectionState Selectable::StateFor(bool interactable) const {
  if (!interactable) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshState(bool instant) { ApplyState(currentSelectionState(), instant); }

// Takes the caller's answer about the groups in place of the CanvasGroup lookup in IsInteractable.
void Selectable::RefreshStateInCanvas(bool groupsAllowInteraction) {
  ApplyState(StateFor(interactable_ && isActiveAndEnabled() && groupsAllowInteraction), false);
}

void Selectable::ApplyState(SelectionState st, bool instant) {
  // appliedState_ starts at -1, which matches no state, so the first call gets through. An instant
  // call repeats even an unchanged state.
  if (static_cast<int>(st) == appliedState_ && !instant) return;
  appliedState_ = static_cast<int>(st);
  if (transition != Transition::ColorTint) return;
  Graphic* g = graphic();
  if (!g) return;
  Color c = colors.normalColor;
  switch (st) {
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
    case SelectionState::Normal:
      break;
  }
  g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.0f : colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pointerDown_ = true;
  if (World* w = world()) EventSystem::Of(*w).SetSelectedGameObject(&gameObject());
  RefreshState();
}

// Has no interactable check, so a press is released even if the control was blocked meanwhile.
void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  RefreshState();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  RefreshState();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  RefreshState();
}

void Selectable::OnEnable() { RefreshState(true); }

void Selectable::OnDisable() {
  // Forgets the flags so that enabling again doesn't begin with a stale press, highlight or
  // selection.
  pointerDown_ = pointerInside_ = hasSelection_ = false;
  appliedState_ = -1;
  // Leaves the graphic in its normal tint at once, not in the disabled one.
  if (transition == Transition::ColorTint)
    if (Graphic* g = graphic()) g->CrossFadeColor(colors.normalColor * colors.colorMultiplier, 0.0f, true, true);
}

}  // namespace eng
