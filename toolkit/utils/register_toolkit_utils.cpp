/*
 * Announces the utility types to the engine's registries, one call per type; a new utility
 * component needs its own line here to become loadable.
 */
#include "toolkit/utils/register_toolkit_utils.h"

#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"
#include "toolkit/utils/disable_on_start.h"
#include "toolkit/utils/facing_camera.h"
#include "toolkit/utils/pause_controller.h"
#include "toolkit/utils/place_between.h"
#include "toolkit/utils/rating_manager.h"
#include "toolkit/utils/screen_autorotation.h"
#include "toolkit/utils/sorting_layer.h"

namespace Ovix::MoxaToolkit {

void RegisterToolkitUtils() {
  eng::RegisterComponent<PauseController>();
  eng::RegisterComponent<RatingManager>();
  eng::RegisterComponent<SortingLayer>();
  eng::RegisterComponent<PlaceBetween>();
  eng::RegisterComponent<DisableOnStart>();
  eng::RegisterComponent<FacingCamera>();
  eng::RegisterComponent<ScreenAutorotation>();
  // RatingConf derives from eng::Asset and is not a component, so it goes to the asset registry;
  // RatingManager refers to it through conf.
  eng::AssetRegistry::Register<RatingConf>();
}

}  // namespace Ovix::MoxaToolkit
