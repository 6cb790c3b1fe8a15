/*
 * Registers the developer panel's component types in one call. A new panel component needs its own
 * line here before loaded data can name it, and the call has to come before such data is read.
 */
#include "ui/debug_panel/register_ui_debug_panel.h"

#include "engine/serial/register_component.h"
#include "ui/debug_panel/fps_counter.h"
#include "ui/debug_panel/ui_debug.h"
#include "ui/debug_panel/ui_debug_dynamic_list.h"
#include "ui/debug_panel/ui_debug_keys.h"
#include "ui/debug_panel/ui_debug_seed.h"
#include "ui/debug_panel/ui_debug_toggle.h"
#include "ui/debug_panel/ui_debug_tools.h"
#include "ui/debug_panel/ui_debug_update.h"

void RegisterUIDebugPanel() {
  eng::RegisterComponent<UIDebugToggle>();
  eng::RegisterComponent<UIDebug>();
  eng::RegisterComponent<UIDebugDynamicList>();
  eng::RegisterComponent<UIDebugSeed>();
  eng::RegisterComponent<UIDebugUpdate>();
  eng::RegisterComponent<UIDebugTools>();
  eng::RegisterComponent<UIDebugKeys>();
  eng::RegisterComponent<FpsCounter>();
}
