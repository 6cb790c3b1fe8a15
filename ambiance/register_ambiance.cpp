#include "ambiance/register_ambiance.h"

#include "ambiance/ambiance_controller.h"
#include "ambiance/ambiance_hide.h"
#include "ambiance/ambiance_material.h"
#include "ambiance/ambiance_prefab_spawner.h"
#include "ambiance/ambiance_special_color.h"
#include "ambiance/ambiance_special_color_array.h"
#include "ambiance/ambiance_special_mesh.h"
#include "ambiance/ambiance_under_water_fog_color.h"
#include "ambiance/ambiant_particle_color.h"
#include "ambiance/fog_control.h"
#include "ambiance/image_uv_mover.h"
#include "ambiance/material_blink.h"
#include "ambiance/ui_ambiances_progression.h"
#include "ambiance/under_water_fog.h"
#include "engine/core/component_type.h"
#include "engine/serial/asset.h"

namespace Ambiance {

void RegisterAmbiance() {
  eng::AssetRegistry::Register<FogDistance>();
  eng::AssetRegistry::Register<AmbianceDef>();
  eng::AssetRegistry::Register<AmbiancesDef>();
  eng::AssetRegistry::Register<AmbianceMaterial>();
  eng::ComponentRegistry::Register<AmbianceController>();
  eng::ComponentRegistry::Register<AmbianceSpecialColor>();
  eng::ComponentRegistry::Register<AmbianceSpecialColorArray>();
  eng::ComponentRegistry::Register<AmbianceSpecialMesh>();
  eng::ComponentRegistry::Register<AmbianceHide>();
  eng::ComponentRegistry::Register<AmbiancePrefabSpawner>();
  eng::ComponentRegistry::Register<AmbiantParticleColor>();
  eng::ComponentRegistry::Register<FogControl>();
  eng::ComponentRegistry::Register<UnderWaterFog>();
  eng::ComponentRegistry::Register<AmbianceUnderWaterFogColor>();
  eng::ComponentRegistry::Register<MaterialBlink>();
  eng::ComponentRegistry::Register<ImageUVMover>();
  eng::ComponentRegistry::Register<UIAmbiancesProgression>();
  eng::ComponentRegistry::Register<UIAmbiancesProgressionLevel>();
}

}  // namespace Ambiance
