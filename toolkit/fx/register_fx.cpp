/*
 * Makes the effect types known to the loaders. Behaviours go through component registration, while
 * the shake definition, an asset shared by reference, goes to the asset registry.
 */
#include "toolkit/fx/register_fx.h"

#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "engine/serial/asset_registry.h"
#include "engine/serial/register_component.h"
#include "toolkit/fx/fx.h"
#include "toolkit/fx/fx_animator_trigger.h"
#include "toolkit/fx/fx_cam_shake.h"
#include "toolkit/fx/fx_cam_shake_def.h"

namespace Ovix::MoxaToolkit {

void RegisterFxTypes() {
  eng::RegisterComponent<FX>();
  eng::RegisterComponent<FXAnimatorTrigger>();
  eng::RegisterComponent<FXCamShake>();
  eng::AssetRegistry::Register<FXCamShakeDef>();
}

}  // namespace Ovix::MoxaToolkit
