#pragma once
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace eng {

// Raises onClick when pressed and released over it while interactable (a press that turns into
// a drag, or a release elsewhere, is not a click).
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // Clicks from code, as a tap would (ignored when not interactable).
  void Press();
};

}  // namespace eng
