/*
 * Registers one component type, UIStartBoostButton, with the engine's component registration.
 */
#include "ui/shop/register_ui_shop.h"

#include "engine/core/component_type.h"
#include "engine/serial/register_component.h"
#include "ui/shop/ui_start_boost_button.h"

void RegisterUIShop() { eng::RegisterComponent<UIStartBoostButton>(); }
