/*
 * Registers the idle popup and the behaviour that polls it as engine component types.
 */
#include "ui/idle/register_ui_idle.h"

#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"
#include "ui/idle/ui_idle_reward_check.h"
#include "ui/idle/ui_idle_reward_popup.h"

void RegisterUIIdle() {
  eng::RegisterComponent<UIIdleRewardPopup>();
  eng::RegisterComponent<UIIdleRewardCheck>();
}
