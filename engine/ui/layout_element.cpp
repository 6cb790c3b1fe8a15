#include "engine/ui/layout_element.h"

#include "engine/core/world.h"
#include "engine/ui/canvas_system.h"

namespace eng {

// Enabling or disabling changes the sizes groups see, which no field comparison notices.
void LayoutElement::OnEnable() {
  if (World* w = world()) CanvasSystem::Of(*w).SetLayoutDirty();
}

void LayoutElement::OnDisable() {
  if (World* w = world()) CanvasSystem::Of(*w).SetLayoutDirty();
}

}  // namespace eng
