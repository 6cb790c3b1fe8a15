/*
 * Registers the cohort provider and features controller as components and their two definitions as
 * assets. The two kinds go through separate registries, so a new type must be added to the one
 * matching its base.
 */
#include "toolkit/abtests/register_abtests.h"

#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"
#include "toolkit/abtests/ab_cohorts_def.h"
#include "toolkit/abtests/ab_features_controller.h"
#include "toolkit/abtests/ab_features_def.h"
#include "toolkit/abtests/toolkit_ab_cohort_provider.h"

namespace Ovix::MoxaToolkit::ABTests {

void RegisterABTests() {
  eng::RegisterComponent<ToolkitABCohortProvider>();
  eng::RegisterComponent<ABFeaturesController>();
  eng::AssetRegistry::Register<ABCohortsDef>();
  eng::AssetRegistry::Register<ABFeaturesDef>();
}

}  // namespace Ovix::MoxaToolkit::ABTests
