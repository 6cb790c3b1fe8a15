#include "ui/framework/register_ui_framework.h"

#include "engine/core/component_type.h"
#include "ui/framework/ui_input_blocker.h"

void RegisterUIFramework() { eng::ComponentRegistry::Register<UIInputBlocker>(); }
