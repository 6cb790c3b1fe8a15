#pragma once
#include "engine/core/component.h"
#include "engine/core/reflect_refs.h"
#include "engine/math/color.h"
#include "engine/ui/enum_io.h"
#include "engine/ui/event_interfaces.h"

namespace eng {

class Graphic;

// Tints of a control's states, applied to its target graphic.
struct ColorBlock {
  Color normalColor = Color::white;
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;  // seconds of unscaled time

  template <class V>
  void Reflect(V& v) {
    v("normalColor", normalColor);
    v("highlightedColor", highlightedColor);
    v("pressedColor", pressedColor);
    v("selectedColor", selectedColor);
    v("disabledColor", disabledColor);
    v("colorMultiplier", colorMultiplier);
    v("fadeDuration", fadeDuration);
  }
};

// Base of the controls (button, toggle, text field): interactable flag, pressed/highlighted
// state from the pointer, and a colour-tint transition on the target graphic. A CanvasGroup
// above with interactable off disables it as well.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  ObjectRef<Graphic> targetGraphic;  // the graphic on this object when unset

  template <class V>
  void Reflect(V& v) {
    Behaviour::Reflect(v);
    v("interactable", interactable_);
    v("transition", transition);
    v("colors", colors);
    v("targetGraphic", targetGraphic);
  }

  bool interactable() const { return interactable_; }
  void set_interactable(bool on);
  // interactable, enabled, active and not disabled by a CanvasGroup.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  Graphic* graphic() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;

  // Re-applies the tint when the state changed (the canvas calls it every frame, so group
  // changes show without notifications).
  void RefreshState(bool instant = false);
  // The same for the canvas walk, which already knows whether the groups above allow it.
  void RefreshStateInCanvas(bool groupsAllowInteraction);

 protected:
  bool isPointerDown() const { return pointerDown_; }
  bool isPointerInside() const { return pointerInside_; }

 private:
  SelectionState StateFor(bool interactable) const;
  void ApplyState(SelectionState st, bool instant);
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  bool hasSelection_ = false;
  int appliedState_ = -1;
};

}  // namespace eng

ENG_NAMED_ENUM_IO(eng::Selectable::Transition, "None", "ColorTint");
