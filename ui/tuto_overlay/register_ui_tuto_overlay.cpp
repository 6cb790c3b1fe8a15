/*
 * Registers the overlay's mask, message and hint components with the engine in a single call.
 */
#include "ui/tuto_overlay/register_ui_tuto_overlay.h"

#include "engine/serial/register_component.h"
#include "ui/tuto_overlay/launch_tuto.h"
#include "ui/tuto_overlay/ui_mask_tuto.h"
#include "ui/tuto_overlay/ui_tuto.h"

void RegisterUITutoOverlay() {
  eng::RegisterComponent<UIMaskTuto>();
  eng::RegisterComponent<UITuto>();
  eng::RegisterComponent<LaunchTuto>();
}
