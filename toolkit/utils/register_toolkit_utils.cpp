/*
 * Adds the toolkit's components and its one asset type to the engine's registries. Call it before
 * loading content that uses them.
 */
#include "toolkit/utils/register_toolkit_utils.h"

#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "toolkit/utils/disable_on_start.h"
#include "toolkit/utils/facing_camera.h"
#include "toolkit/utils/pause_controller.h"
#include "toolkit/utils/place_between.h"
#include "toolkit/utils/rating_manager.h"
#include "toolkit/utils/screen_autorotation.h"
#include "toolkit/utils/sorting_layer.h"

namespace Ovix::MoxaToolkit {

void RegisterToolkitUtils() {
  eng::ComponentRegistry::Register<PauseController>();
  eng::ComponentRegistry::Register<RatingManager>();
  eng::ComponentRegistry::Register<SortingLayer>();
  eng::ComponentRegistry::Register<PlaceBetween>();
  eng::ComponentRegistry::Register<DisableOnStart>();
  eng::ComponentRegistry::Register<FacingCamera>();
  eng::ComponentRegistry::Register<ScreenAutorotation>();
  // RatingConf derives from eng::Asset and not from eng::Behaviour, so it goes into the asset
  // registry, unlike the types above.
  eng::AssetRegistry::Register<RatingConf>();
}

}  // namespace Ovix::MoxaToolkit
