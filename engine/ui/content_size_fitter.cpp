/*
 * Resizes the object's own rect, one axis at a time, to the minimum or preferred size that layout
 * reports for it, and leaves an unconstrained axis alone. Enabling or disabling it makes every
 * layout rebuild at the next walk.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace eng {

void ContentSizeFitter::OnEnable() {
  if (World* w = world()) CanvasSystem::Of(*w).SetLayoutDirty();
}

void ContentSizeFitter::OnDisable() {
  if (World* w = world()) CanvasSystem::Of(*w).SetLayoutDirty();
}

void ContentSizeFitter::Fit(int axis) {
  FitMode fit = axis == 0 ? horizontalFit : verticalFit;
  auto* rt = GetComponent<RectTransform>();
  if (fit == FitMode::Unconstrained || !rt) return;
  float size =
      fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
  rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace eng
