/*
 * Registers the component types and asset definitions of the A/B tests with the engine's
 * registries, which has to happen before JSON that names any of them is loaded.
 */
#include "toolkit/abtests/register_abtests.h"

#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "toolkit/abtests/ab_cohorts_def.h"
#include "toolkit/abtests/ab_features_controller.h"
#include "toolkit/abtests/ab_features_def.h"
#include "toolkit/abtests/toolkit_ab_cohort_provider.h"

namespace Ovix::MoxaToolkit::ABTests {

void RegisterABTests() {
  eng::ComponentRegistry::Register<ToolkitABCohortProvider>();
  eng::ComponentRegistry::Register<ABFeaturesController>();
  eng::AssetRegistry::Register<ABCohortsDef>();
  eng::AssetRegistry::Register<ABFeaturesDef>();
}

}  // namespace Ovix::MoxaToolkit::ABTests
