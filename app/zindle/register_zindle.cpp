/*
 * Registers the two components of this directory with the engine's component registry.
 */
#include "app/zindle/register_zindle.h"

#include "app/zindle/analytics_controller.h"
#include "app/zindle/meta_zindle.h"
#include "engine/core/component_type.h"

void RegisterZindle() {
  eng::ComponentRegistry::Register<MetaZindle>();
  eng::ComponentRegistry::Register<AnalyticsController>();
}
