/*
 * Makes three component types and one asset type known to the engine's registries, in one call
 * that must come before anything looks them up there.
 */
#include "toolkit/fx/register_fx.h"

#include "engine/core/component_type.h"
#include "engine/serial/asset.h"
#include "toolkit/fx/fx.h"
#include "toolkit/fx/fx_animator_trigger.h"
#include "toolkit/fx/fx_cam_shake.h"
#include "toolkit/fx/fx_cam_shake_def.h"

namespace Ovix::MoxaToolkit {

void RegisterFxTypes() {
  eng::ComponentRegistry::Register<FX>();
  eng::ComponentRegistry::Register<FXAnimatorTrigger>();
  eng::ComponentRegistry::Register<FXCamShake>();
  eng::AssetRegistry::Register<FXCamShakeDef>();
}

}  // namespace Ovix::MoxaToolkit
