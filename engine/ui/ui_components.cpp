/*
 * Passes the canvas component types one by one to RegisterComponent, so the widget headers are
 * included here and a caller needs only the one declaration in the header.
 */
#include "engine/ui/ui_components.h"

#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace eng {

// The list is written out by hand: a new component needs both its include above and its own line
// here, or this call leaves it unregistered. ToggleGroup comes from the same header as Toggle but
// still needs a line of its own.
void RegisterUIComponents() {
  RegisterComponent<RectTransform>();
  RegisterComponent<Canvas>();
  RegisterComponent<CanvasScaler>();
  RegisterComponent<CanvasGroup>();
  RegisterComponent<Graphic>();
  RegisterComponent<Image>();
  RegisterComponent<Text>();
  RegisterComponent<Button>();
  RegisterComponent<Toggle>();
  RegisterComponent<ToggleGroup>();
  RegisterComponent<InputField>();
  RegisterComponent<HorizontalLayoutGroup>();
  RegisterComponent<VerticalLayoutGroup>();
  RegisterComponent<LayoutElement>();
  RegisterComponent<ContentSizeFitter>();
  RegisterComponent<ScrollRect>();
  RegisterComponent<Mask>();
  RegisterComponent<RectMask2D>();
}

}  // namespace eng
