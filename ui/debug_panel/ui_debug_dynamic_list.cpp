/*
 * Closing destroys the sub-panel's whole object, so opening it again makes a new copy.
 */
#include "ui/debug_panel/ui_debug_dynamic_list.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"

void UIDebugDynamicList::Awake() {
  if (eng::Button* b = closeButton.get()) b->onClick.Add(this, [this] { Hide(); });
}

void UIDebugDynamicList::Hide() { eng::Destroy(&gameObject()); }
