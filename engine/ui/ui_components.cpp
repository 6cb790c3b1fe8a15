/*
 * Makes the UI component types known to ComponentRegistry, so that scene JSON can create them by
 * type name.
 */
#include "engine/ui/ui_components.h"

#include "engine/core/component_type.h"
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

// Call this before loading a scene that uses these types, as the UI JSON test does. Base types are
// listed beside the types built on them: Graphic has its own entry next to Image and Text, and
// ToggleGroup is registered separately from Toggle because it is a component in its own right.
// Graphic's declaration arrives through one of the other headers.
void RegisterUIComponents() {
  ComponentRegistry::Register<RectTransform>();
  ComponentRegistry::Register<Canvas>();
  ComponentRegistry::Register<CanvasScaler>();
  ComponentRegistry::Register<CanvasGroup>();
  ComponentRegistry::Register<Graphic>();
  ComponentRegistry::Register<Image>();
  ComponentRegistry::Register<Text>();
  ComponentRegistry::Register<Button>();
  ComponentRegistry::Register<Toggle>();
  ComponentRegistry::Register<ToggleGroup>();
  ComponentRegistry::Register<InputField>();
  ComponentRegistry::Register<HorizontalLayoutGroup>();
  ComponentRegistry::Register<VerticalLayoutGroup>();
  ComponentRegistry::Register<LayoutElement>();
  ComponentRegistry::Register<ContentSizeFitter>();
  ComponentRegistry::Register<ScrollRect>();
  ComponentRegistry::Register<Mask>();
  ComponentRegistry::Register<RectMask2D>();
}

}  // namespace eng
